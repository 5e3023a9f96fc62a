// Base of every view of the house: the hub and every close-up. A view is a
// transparent layer that claims the touches inside its rectangle, owns its
// points (the walls it can turn between; a close-up has one, "front"),
// registers itself on the game scene's view stack while it is set up, and
// offers the patterns all views share: entrances, the close, the wall turn,
// the short blocker, item and bonus pick-ups, picture close-ups and the
// timed reveal. `loadLayer` redraws the view from the game state; the game
// scene calls it whenever the view becomes the top view again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Common/BaseLayer.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Scene/BonusListLayer.h"
#include "stage/Base.h"
#include "stage/Widgets.h"

class ObjectLayer : public BaseLayer {
public:
    enum Direction { RIGHT = 1, LEFT = 3 };

    static ObjectLayer* create(const stage::Rect& rect);
    virtual bool init(const stage::Rect& rect);

    void touch(const stage::Vec2& location) override;
    void touchMoved(const stage::Vec2& location) override;
    void touchEnded(const stage::Vec2& location) override;
    // Frees BACK if this view still holds it locked.
    void onExit() override;

    // Slides to the next wall (RIGHT) or the previous one (any other value
    // than LEFT turns right).
    virtual void switchThePoint(Direction direction);
    // Redraws everything that depends on the game state. Empty here.
    virtual void loadLayer();
    // Fades the view out, then runs `fn`; the caller removes the view.
    virtual void close(std::function<void()> fn);

    // Fade entrance of the current point.
    void show();
    // Zoom entrance of the current point from `from`.
    void open(const stage::Vec2& from);
    // Swallows every touch on the screen for `seconds`.
    void touchBlock(float seconds);

    // Picture close-ups; the caller adds the returned view as its child.
    ObjectLayer* createDummyObjectLayer(const std::string& image);
    ObjectLayer* createDummyObjectLayer(const std::string& image, stage::Widget* from);

    // Item pick-up: shown while the item is not got; a tap puts it into the
    // bar, or shows the full-bar dialog with six items held.
    void setItemEvent(ItemManager::ItemType item, stage::Widget* widget);
    // Answers only while `required` is selected (0: always); runs `onGet`
    // just before the item is added.
    void setItemEvent(ItemManager::ItemType item, stage::Widget* widget, ItemManager::ItemType required,
                      std::function<void()> onGet);
    // Closes the top view of the running game scene, as BACK does (the
    // puzzles that leave by themselves once solved).
    static void leaveTopView();
    // The six-item rule: with six items held, shows the full-bar dialog and
    // answers true; the caller then leaves its pick-up as it is.
    static bool showFullBarDialogIfFull();
    // Bonus pick-up: shown after the first clear while its piece is not got.
    void setBonusGameItem(BonusListLayer::LocationType location, stage::Widget* widget);

    // Leaving solve: holds input for `blockSeconds` (a timed blocker),
    // completes the puzzle's condition, plays the correct sound (after
    // `soundDelay` when positive) and leaves the view after `leaveAfter`.
    void leavingSolve(ProgressManager::ConditionType solved, float blockSeconds, float soundDelay, float leaveAfter);

    // Poll-and-solve, for input puzzles: a turned input restarts the settle
    // timer and clicks.
    void inputTurned();
    // Called every frame with whether the answer stands (and the puzzle's
    // prerequisites are met and it is not yet solved): locks BACK while it
    // stands, and once it has stood for half a second stops the per-frame
    // step, frees BACK and answers true, once. A view that is closing locks
    // nothing and solves nothing.
    bool pollAnswer(float dt, bool matched);

    // Fades in the children "action_1".. of the first point two seconds
    // apart, holding input meanwhile.
    void runActions(float delay, bool hideAtEnd);

protected:
    // The close-up template's first steps: set up with (0, 0, 640, 736),
    // load the layout, add it, and push its child "front" as the only point.
    bool initWithLayout(const std::string& layoutName);
    // Loads the layout, adds it, and pushes its children of these names as
    // the points, in this order.
    void loadPoints(const std::string& layoutName, const std::vector<std::string>& names);
    // A widget of the first point, by name.
    stage::Widget* findWidget(const std::string& name) const;

    // Seconds of every fade entrance, close fade and wall slide.
    float duration = 0.1f;
    // Free timer for subclasses; the close sets it to -1000.
    float elapsed = 0.f;
    // Last touch location handed in by the game scene, moved down by 200.
    stage::Vec2 touchPoint;
    int currentPoint = 0;
    stage::RefList<stage::Widget> points;

private:
    // A picture close-up without its entrance.
    static ObjectLayer* createPictureLayer(const std::string& image);
    // Locks or frees the game scene's BACK, remembering whether this view
    // holds the lock.
    void lockBack(bool locked);

    // Set by the close; the view is on its way out.
    bool closing = false;
    bool holdsBackLock = false;
};
