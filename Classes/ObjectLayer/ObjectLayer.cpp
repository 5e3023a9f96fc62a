/*
 * Gives the views their common life cycle. Setting up puts the view on the game scene's stack and
 * blocks touches, loading the layout fills `points`, and then show or open brings in the current
 * point; close fades it out and hands control back to the caller. The entrances, the wall turn and
 * the lookups work through `points` and `currentPoint`, so the points must be loaded before them.
 * Two further pieces of state need care: GameManager::isTouch is shared by all views, and the BACK
 * lock has to be given back by the view that took it.
 */
#include "ObjectLayer/ObjectLayer.h"

#include <algorithm>

#include "Common/Common.h"
#include "Common/FrameLayer.h"
#include "Common/KestScene.h"
#include "Constants/MessageConstants.h"
#include "Constants/ObjectConstants.h"
#include "Manager/AdManager.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "Scene/GameScene.h"
#include "stage/Action.h"
#include "stage/Engine.h"
#include "stage/Files.h"
#include "stage/Layout.h"

ObjectLayer* ObjectLayer::create(const stage::Rect& rect) { return stage::makeObject<ObjectLayer>(rect); }

bool ObjectLayer::init(const stage::Rect& rect) {
    if (!BaseLayer::initWithColor(stage::Color4B(0, 0, 0, 0))) return false;
    // Widget taps are dropped while the view comes in.
    GameManager::isTouch = true;
    setPosition(rect.origin);
    setContentSize(rect.size);
    // The hub is set up while the game scene is still being built; the game
    // scene pushes it itself.
    if (auto* scene = SceneManager::getInstance()->getGameScene())
        scene->addObjectLayer(this);
    touchBlock(duration);
    AdManager::getInstance()->hideAllPanelView();
    // Releases what was set above once the entrance time is over; this action belongs to the view,
    // unlike the removal of the blocker.
    runAction(stage::Sequence::create(stage::Delay::create(duration), stage::Call::create([] {
        GameManager::isTouch = false;
        AdManager::getInstance()->showPanelView();
    })));
    return true;
}

bool ObjectLayer::initWithLayout(const std::string& layoutName) {
    if (!ObjectLayer::init(stage::Rect(0, 0, 640, 736))) return false;
    loadPoints(layoutName, {ObjectConstants::ObjectName::FRONT});
    return true;
}

void ObjectLayer::loadPoints(const std::string& layoutName, const std::vector<std::string>& names) {
    // The view is on the stack by now, so it must not fail from here on: a
    // missing layout (already logged by the loader) or point gives an empty
    // stand-in of a close-up's size.
    auto* layout = stage::LayoutLoader::load(layoutName);
    if (!layout) layout = stage::Node::create();
    addChild(layout);
    for (const auto& name : names) {
        auto* point = dynamic_cast<stage::Widget*>(layout->getChildByName(name));
        if (!point) {
            point = stage::Panel::create();
            point->setAnchorPoint(stage::Vec2(0, 0));
            point->setContentSize(stage::Size(640, 736));
            point->setTouchEnabled(true);
            point->setName(name);
            layout->addChild(point);
        }
        // Each name adds exactly one point, so the indices follow the order of `names` and
        // points.at(0) is valid after initWithLayout.
        points.pushBack(point);
    }
}

stage::Widget* ObjectLayer::findWidget(const std::string& name) const {
    if (points.empty()) return nullptr;
    return dynamic_cast<stage::Widget*>(points.at(0)->getChildByName(name));
}

void ObjectLayer::touch(const stage::Vec2& location) { touchPoint = stage::Vec2(location.x, location.y - 200); }
void ObjectLayer::touchMoved(const stage::Vec2& location) { touchPoint = stage::Vec2(location.x, location.y - 200); }
void ObjectLayer::touchEnded(const stage::Vec2& location) { touchPoint = stage::Vec2(location.x, location.y - 200); }

void ObjectLayer::loadLayer() {}

void ObjectLayer::show() {
    if (points.empty()) return;
    auto* point = points.at(currentPoint);
    point->setOpacity(0);
    point->runAction(stage::FadeIn::create(duration));
}

void ObjectLayer::open(const stage::Vec2& from) {
    touchBlock(duration);
    if (points.empty()) return;
    auto* point = points.at(currentPoint);
    // Anchored at its middle, the point grows around its own centre and ends at (320, 368), half
    // of 640 by 736, where it fills the view.
    point->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    point->setScale(0.01f);
    point->setPosition(from);
    point->runAction(stage::Spawn::create(stage::ScaleTo::create(0.2f, 1.0f),
                                          stage::MoveTo::create(0.2f, stage::Vec2(320, 368))));
}

void ObjectLayer::close(std::function<void()> fn) {
    GameManager::isTouch = true;
    // BACK may close a puzzle in the same frame gap as the tap that
    // completed its answer; the lock must not outlive the view.
    closing = true;
    if (holdsBackLock) lockBack(false);
    // A subclass's timer must not reach its threshold during the fade.
    elapsed = -1000;
    touchBlock(duration);
    runAction(stage::FadeOut::create(duration));
    // The flag is cleared before `fn` runs. In the other order, a view built inside `fn` would
    // have its own isTouch = true wiped out.
    auto finish = [fn] {
        GameManager::isTouch = false;
        if (fn) fn();
    };
    // With no point to fade, the view carries the callback itself, so the flag is still cleared
    // and `fn` still runs.
    if (points.empty()) {
        runAction(stage::Sequence::create(stage::Delay::create(duration), stage::Call::create(finish)));
        return;
    }
    points.at(currentPoint)
        ->runAction(stage::Sequence::create(stage::FadeOut::create(duration), stage::Call::create(finish)));
}

void ObjectLayer::switchThePoint(Direction direction) {
    touchBlock(duration);
    if (points.empty()) return;
    const float w = stage::Engine::get().getVisibleSize().width;
    const int count = static_cast<int>(points.size());
    const bool left = direction == LEFT;
    // Adding `count` keeps the left turn from going negative: with four walls, left from 0 gives
    // (0 + 4 - 1) % 4 = 3, and right from 3 gives 0.
    const int next = left ? (currentPoint + count - 1) % count : (currentPoint + 1) % count;
    auto* incoming = points.at(next);
    auto* outgoing = points.at(currentPoint);
    incoming->setVisible(true);
    // The incoming wall starts one screen width off and slides by the same width the other way, so
    // it comes to rest at x = 0. The walls are expected to rest there.
    incoming->setPositionX(left ? -w : w);
    const stage::Vec2 slide(left ? w : -w, 0);
    incoming->runAction(stage::MoveBy::create(duration, slide));
    // By the time this runs `currentPoint` is already the new wall, so the loop hides the outgoing
    // one and leaves the new one visible.
    outgoing->runAction(stage::Sequence::create(stage::MoveBy::create(duration, slide), stage::Call::create([this] {
        for (size_t i = 0; i < points.size(); ++i)
            if (static_cast<int>(i) != currentPoint) points.at(i)->setVisible(false);
    })));
    currentPoint = next;
}

void ObjectLayer::touchBlock(float seconds) {
    auto* root = SceneManager::getInstance()->currentLayer;
    if (!root) return;
    auto* blocker = BaseLayer::create(stage::Color4B(0, 0, 0, 0));
    // Reaches from x = -500 to 1500, well past both sides of a 640-wide view. Each call adds its
    // own blocker, so overlapping blocks last until the latest of them ends.
    blocker->setContentSize(stage::Size(2000, 2000));
    blocker->setPositionX(-500);
    blocker->setGlobalZOrder(1000);
    root->addChild(blocker, 1000);
    // The removal runs on the blocker itself, not on the view: a view that
    // goes within `seconds` would otherwise take the removal with it and
    // leave the screen locked for good.
    blocker->runAction(stage::Sequence::create(stage::Delay::create(seconds), stage::RemoveSelf::create()));
}

ObjectLayer* ObjectLayer::createPictureLayer(const std::string& image) {
    // Touch-enabled, so touches on the picture reach nothing below.
    auto* picture = stage::ImageView::create(image);
    picture->setTouchEnabled(true);
    picture->setAnchorPoint(stage::Vec2(0, 0));
    // A picture that is not in the package still covers the close-up.
    if (picture->getContentSize() == stage::Size()) picture->setContentSize(stage::Size(640, 736));
    // What the picture shows is also laid out, when the package has a layout
    // of the picture's name, so that it reads without the artwork.
    if (stage::Files::get().isFileExist(stage::LayoutLoader::fileNameFor(image)))
        if (auto* drawn = stage::LayoutLoader::load(image)) picture->addChild(drawn);
    // Creating the view already registers it with the game scene, which is why the picture is
    // prepared first.
    auto* view = ObjectLayer::create(stage::Rect(0, 0, 640, 736));
    if (!view) return nullptr;
    view->addChild(picture);
    // As the only point, the picture is what show, open and close animate.
    view->points.pushBack(picture);
    return view;
}

ObjectLayer* ObjectLayer::createDummyObjectLayer(const std::string& image) {
    auto* view = createPictureLayer(image);
    if (view) view->show();
    return view;
}

ObjectLayer* ObjectLayer::createDummyObjectLayer(const std::string& image, stage::Widget* from) {
    auto* view = createPictureLayer(image);
    if (!view) return nullptr;
    // The widget's position is used as it is, without conversion, so the zoom starts over the
    // widget only if its parent shares the view's origin.
    if (from)
        view->open(from->getPosition());
    else
        view->show();
    return view;
}

void ObjectLayer::setItemEvent(ItemManager::ItemType item, stage::Widget* widget) {
    setItemEvent(item, widget, ItemManager::NONE, [] {});
}

void ObjectLayer::setItemEvent(ItemManager::ItemType item, stage::Widget* widget, ItemManager::ItemType required,
                               std::function<void()> onGet) {
    if (!widget) return;
    widget->setVisible(!ItemManager::getInstance()->getItem(item)->isGet());
    setWidgetEvent(widget, [this, item, widget, required, onGet] {
        auto* items = ItemManager::getInstance();
        // The selection is read at the tap, not when the event is set, and a wrong one leaves the
        // widget untouched and tappable.
        if (required != ItemManager::NONE && required != items->getCurrentItemType()) return;
        touchBlock(0.2f);
        // The six-item check applies only when no item is required. It comes before the widget is
        // disabled, so a refused pick-up can be tapped again later.
        if (required == ItemManager::NONE && showFullBarDialogIfFull()) return;
        // Keeps a second tap during the fade from adding the item twice.
        widget->setTouchEnabled(false);
        widget->runAction(stage::Sequence::create(stage::FadeOut::create(0.2f), stage::Call::create([item, onGet] {
            // Runs before the item is added, so a callback can take the required item out of the
            // bar first.
            if (onGet) onGet();
            ItemManager::getInstance()->addItem(item);
        })));
    });
}

void ObjectLayer::leaveTopView() {
    if (auto* scene = SceneManager::getInstance()->getGameScene()) scene->removeObjectLayer();
}

bool ObjectLayer::showFullBarDialogIfFull() {
    if (ItemManager::getInstance()->getCurrentItemCount() != 6) return false;
    // The same text whatever the device language.
    auto* dialog = FrameLayer::createWithText(FrameLayer::FrameType::OK, MessageConstants::FrameLayer::ITEM_MAX,
                                              FrameLayer::fileName::WARNING);
    // The answer is true even if no dialog could be made, so the pick-up is refused either way.
    if (dialog) dialog->show();
    return true;
}

void ObjectLayer::setBonusGameItem(BonusListLayer::LocationType location, stage::Widget* widget) {
    if (!widget) return;
    auto* piece = Item::createWithId(Kest::Common::to_string(location));
    // Read once, when the event is set; a view set up before the first clear has to run this again
    // to show the piece.
    const bool cleared = ProgressManager::getInstance()->getCondition(ProgressManager::CLEAR)->isComplate();
    widget->setVisible(!piece->isGet() && cleared);
    setWidgetEvent(widget, [this, location, widget] {
        touchBlock(0.2f);
        widget->setTouchEnabled(false);
        widget->runAction(stage::Sequence::create(stage::FadeOut::create(0.2f), stage::Call::create([location, widget] {
            // Looked up when the fade ends, not captured at the tap; without a scene or a list the
            // piece is simply not counted.
            auto* scene = SceneManager::getInstance()->getGameScene();
            if (auto* counter = scene ? scene->getBonusListLayer() : nullptr) counter->addGinger(location);
            widget->stopAllActions();
        })));
    });
}

void ObjectLayer::leavingSolve(ProgressManager::ConditionType solved, float blockSeconds, float soundDelay,
                               float leaveAfter) {
    // The blocker and the departure run on separate timers. For input to stay held until the view
    // leaves, `blockSeconds` must be at least `leaveAfter`.
    GameManager::getInstance()->createTouchBlockLayer(blockSeconds);
    // Takes effect at once, so the puzzle counts as solved before the sound and the departure.
    ProgressManager::getInstance()->complateCondition(solved);
    auto* sound = SoundManager::getInstance();
    if (soundDelay > 0)
        sound->soundEffect(SoundManager::fileName::CORRECT, 1.0f, soundDelay);
    else
        sound->soundEffect(SoundManager::fileName::CORRECT, 1.0f);
    runAction(stage::Sequence::create(stage::Delay::create(leaveAfter), stage::Call::create([] { leaveTopView(); })));
}

void ObjectLayer::inputTurned() {
    elapsed = 0;
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::VANITY_BTN, 1.0f);
}

bool ObjectLayer::pollAnswer(float dt, bool matched) {
    // Counts from the last inputTurned, not from the moment the answer became right. With steps of
    // 0.25 s after a turn, the second call reaches 0.5 and still answers false, the third reaches
    // 0.75 and answers true.
    elapsed += dt;
    // Must come before lockBack, or a right answer during the closing fade would take the lock
    // again after close had freed it.
    if (closing) return false;
    lockBack(matched);
    if (!matched || elapsed <= 0.5f) return false;
    // No further poll follows, so the lock taken a few lines up has to be freed here.
    unscheduleUpdate();
    lockBack(false);
    return true;
}

void ObjectLayer::lockBack(bool locked) {
    // The switch belongs to the whole game scene. The flag records which view set it, so that
    // close and onExit do not free a lock held by another.
    GameManager::getInstance()->setGameSceneTouchEnabled(!locked);
    holdsBackLock = locked;
}

void ObjectLayer::onExit() {
    // Catches a view removed without close; after close the flag is already clear.
    if (holdsBackLock) lockBack(false);
    BaseLayer::onExit();
}

void ObjectLayer::runActions(float delay, bool hideAtEnd) {
    if (points.empty()) return;
    auto* first = points.at(0);
    std::vector<stage::Node*> found;
    // A probe for as many steps as the layout has: the first missing one
    // ends the list, which is no fault of the layout (so no lookup by name,
    // which would log it).
    for (int i = 0; i < 10; ++i) {
        const std::string name = ObjectConstants::ObjectName::ACTION_ + Kest::Common::to_string(i + 1);
        const auto& children = first->getChildren();
        auto it = std::find_if(children.begin(), children.end(), [&](stage::Node* n) { return n->getName() == name; });
        // Numbering must have no gaps: with action_1, action_2 and action_4, only the first two
        // are played. More than ten are not looked for.
        if (it == children.end()) break;
        found.push_back(*it);
    }
    const int n = static_cast<int>(found.size());
    for (int i = 0; i < n; ++i) {
        auto* child = found[i];
        // Later frames lie above earlier ones, so each fades in over the one before.
        child->setLocalZOrder(100 + i);
        child->setVisible(true);
        child->setOpacity(0);
        child->runAction(
            stage::Sequence::create(stage::Delay::create(2.0f * i + delay), stage::FadeIn::create(1.0f)));
    }
    // For three frames and a delay of 0.5 the fades start at 0.5, 2.5 and 4.5 s and the total is 8
    // s, with the last second left for the closing fade. With no frames input is still held, for 2
    // s in this example.
    const float total = 2.0f * n + 2.0f * delay + 1.0f;
    GameManager::getInstance()->beginIgnoringInteractionEvents(total);
    const uint8_t target = hideAtEnd ? 0 : 255;
    // Holds plain pointers, so the frames must stay children of the point until this has run.
    // Without `hideAtEnd` the fade goes to 255 and the frames stay visible.
    runAction(stage::Sequence::create(stage::Delay::create(total - 1.0f), stage::Call::create([found, target] {
        for (auto* child : found) child->runAction(stage::FadeTo::create(1.0f, target));
    })));
}
