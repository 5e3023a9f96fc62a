// The mini-game host view, pushed from the game machine for a coin's game,
// and the base the two mini-games share. The host switches the music, builds
// the game inside itself and hands it the game scene's touches and the scene
// manager's physics contacts; a won game completes its condition and pops
// the host.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Common/BaseLayer.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "ObjectLayer/ObjectLayer.h"

namespace stage {
class PhysicsContact;
class Widget;
}  // namespace stage

// What both mini-games share: the white screen built from the layout, the
// title with its start button, the three tutorial pages behind "black", the
// black cover between rounds, the clear picture and the win.
class MiniGameLayer : public BaseLayer {
public:
    // A contact of two bodies of the running scene; the scene manager lets
    // every contact proceed whatever the answer.
    virtual bool onContactBegin(stage::PhysicsContact& contact);

    // The tutorial's tap handler ("black"): turns to the next page once the
    // one on show is fully in.
    void tutorial();
    // The win of the game (its condition passed to `win`).
    virtual void close() = 0;

protected:
    // Creation up to the lookups: white layer of the view's size, the layout
    // faded in, a still physics world, the hard variant after the first clear.
    bool initGame(const std::string& layoutName);
    // A child of the layout, by name.
    stage::Widget* child(const std::string& name) const;
    void setupButtons();
    // After the last page: the white and the frame go, the first round starts.
    void finishTutorial();
    virtual void startFirstRound() = 0;
    // Starts a round: the black cover flashes and `setup` runs under it.
    void coverAndSetup();
    virtual void setup() = 0;
    // The clap and the clear picture, then the win.
    void showClear();
    // The win: completes the condition and pops the host view.
    void win(ProgressManager::ConditionType condition);

    int tutorialPage = 0;
    bool hard = false;
    stage::Node* layout = nullptr;
    stage::Widget* title = nullptr;
    stage::Widget* clear = nullptr;
    stage::Widget* black = nullptr;
    stage::Widget* frame = nullptr;
    std::vector<stage::Widget*> tutorials;
    std::vector<stage::Widget*> backgrounds;
};

class GameLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    // Coin 2 hosts the memory game, any other type the falling game.
    static GameLayer* createWithItemType(ItemManager::ItemType type);
    GameLayer();
    using ObjectLayer::init;
    bool init(ItemManager::ItemType type);

    void loadLayer() override;
    // The game shrinks away with the view and the room music comes back.
    void close(std::function<void()> fn) override;

    // Handed to the hosted game; the view keeps no touch point of its own.
    void touch(const stage::Vec2& location) override;
    void touchMoved(const stage::Vec2& location) override;
    void touchEnded(const stage::Vec2& location) override;
    bool onContactBegin(stage::PhysicsContact& contact);

    MiniGameLayer* getGame() const { return game; }

private:
    // A child of the view, which owns it.
    MiniGameLayer* game = nullptr;
};
