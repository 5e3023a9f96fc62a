/*
 * Drives the end of the game from one view. loadLayer turns a solved colour lock into an opened
 * inner door, and the door's opacity then tells tapDoor what a tap means: open it, play the
 * ending, or nothing. After the clear, openDoor also sends the bonus piece on its looping climb,
 * while update decides frame by frame whether it can be touched. Progress conditions carry the
 * state between visits; the opacity belongs to this instance alone.
 */
#include "ObjectLayer/LeftWall/DoorEntranceLayer.h"

#include "Common/BaseLayer.h"
#include "Common/Common.h"
#include "Common/KestScene.h"
#include "Constants/Constants.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "Native/NativeLauncher.h"
#include "ObjectLayer/LeftWall/DoorInputLayer.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string DoorEntranceLayer::LAYER_NAME = "DoorEntranceLayer.csb";

namespace {
bool complete(ProgressManager::ConditionType type) {
    return RoomState::done(type);
}
// The piece is there to be caught: after the first clear, until it is got.
bool pieceWaiting() {
    // Asked afresh in each cycle and each frame, so once the piece is got its sound and its
    // touches stop although the motion loop keeps running.
    return complete(ProgressManager::CLEAR) &&
           !RoomState::got(ItemManager::BONUS_7);
}
// The band of the view in which the floating piece can be caught.
constexpr float CATCH_LOW = 100.f;
// The climb from -60 to 1000 takes 4 s, or 265 units a second. The piece is therefore within the
// band from about 0.6 s to 3.1 s of the climb, roughly 2.5 s in each five-second cycle.
constexpr float CATCH_HIGH = 750.f;
}  // namespace

DoorEntranceLayer* DoorEntranceLayer::create() { return stage::makeObject<DoorEntranceLayer>(); }

bool DoorEntranceLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    door = findWidget(Name::OPEN);
    panel = findWidget(Name::INPUT);
    title = findWidget(Name::BOOK);
    bonus = findWidget(Name::BONUS);
    object = findWidget(Name::OBJ);
    wall = findWidget(Name::WALL);
    if (title)
        setWidgetEvent(title, [this] { addChild(createDummyObjectLayer(Constants::Expansions::DOOR_TITLE)); });
    if (wall) setWidgetEvent(wall, [this] { addChild(createDummyObjectLayer(Constants::Expansions::DOOR_BOOK)); });
    if (panel) setWidgetEvent(panel, [this] { addChild(DoorInputLayer::create()); });
    loadLayer();
    show();
    setupDoor();
    scheduleUpdate();
    return true;
}

// Hides the clues once the door is open, opens the door if the lock has been solved since, then
// repaints the chips. Needs at least one entry in points, the parent of the chips.
void DoorEntranceLayer::loadLayer() {
    const bool opened = complete(ProgressManager::INNER_DOOR);
    const bool lockSolved = complete(ProgressManager::COLOR_LOCK);
    for (auto* clue : {panel, title, wall})
        if (clue) clue->setVisible(!opened);

    if (lockSolved && !opened) {
        // Three seconds cover the 1 s delay and the 2 s fade of the door below.
        GameManager::getInstance()->createTouchBlockLayer(3.0f);
        // Marked at once, not when the fade ends, so that another redraw sees the door as opened
        // and does not start the sound and fade again.
        ProgressManager::getInstance()->complateCondition(ProgressManager::INNER_DOOR);
        runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([] {
            SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_OPEN_OLD, 1.0f);
        })));
        for (auto* clue : {panel, wall, title})
            if (clue) clue->setVisible(false);
        // The fade ends at 255, the value tapDoor takes for an open door; at the values in between
        // a tap does nothing.
        if (door) door->runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::FadeIn::create(2.0f)));
    }

    // currentColorTypes lives in memory only and may be back at its defaults while the lock counts
    // as solved, so a solved lock shows the answer instead.
    const auto& chips = lockSolved ? DoorInputLayer::CORRECT_COLOR_TYPES : DoorInputLayer::currentColorTypes;
    for (int i = 0; i < DoorInputLayer::BUTTOM_NUM; ++i)
        DoorInputLayer::paint(points.at(0)->getChildByName(Kest::Common::to_string(i + 1)),
                              DoorInputLayer::colorAt(chips, i));
}

void DoorEntranceLayer::setupDoor() {
    if (bonus) {
        setBonusGameItem(BonusListLayer::DOOR_ENTRANCE, bonus);
        // It shows only when the door is opened, and takes touches only
        // through the per-frame step.
        bonus->setVisible(false);
        bonus->setTouchEnabled(false);
    }
    if (door) setWidgetEvent(door, [this] { tapDoor(); });
}

// Runs only as the door's own handler, so door is not null here. After the clear, a tap on the
// fully open door matches neither branch.
void DoorEntranceLayer::tapDoor() {
    if (door->getOpacity() == 0 && complete(ProgressManager::COLOR_LOCK))
        openDoor();
    else if (door->getOpacity() == 255 && !complete(ProgressManager::CLEAR))
        playEnding();
}

void DoorEntranceLayer::openDoor() {
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_OPEN, 1.0f);
    GameManager::getInstance()->beginIgnoringInteractionEvents(0.2f);
    // Set in one step, without a fade, so the next tap before the clear already leads to
    // playEnding.
    door->setOpacity(255);
    if (object) object->setVisible(complete(ProgressManager::CLEAR));
    if (!bonus) return;
    bonus->setVisible(pieceWaiting());
    // Rises from below the view to above it every five seconds; before the
    // clear it runs too, invisible and silent.
    bonus->runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::Delay::create(1.0f), stage::Call::create([] {
            if (pieceWaiting()) SoundManager::getInstance()->soundEffect(SoundManager::fileName::JUMP, 1.0f);
        }),
        stage::FadeIn::create(0.f), stage::MoveTo::create(4.0f, stage::Vec2(320, 1000)), stage::FadeOut::create(0.f),
        stage::MoveTo::create(0.f, stage::Vec2(320, -60)))));
}

// The zoom, the music's fade-out and the white cover all end together at 5 s: the cover waits 1 s
// and fades in for 4 s. Only then does the change to the clear scene begin.
void DoorEntranceLayer::playEnding() {
    if (bonus) bonus->stopAllActions();
    // Started without a duration, so input stays off until the matching end call in the cover's
    // last step.
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    NativeLauncher::hideFooterBanner();
    NativeLauncher::hideHeaderBanner();
    points.at(0)->runAction(stage::ScaleTo::create(5.0f, 2.0f));
    auto* cover = BaseLayer::create(stage::Color4B(255, 255, 255, 255));
    SoundManager::getInstance()->stopMusic(5.0f);
    if (!cover) return;
    // Has to start transparent, or the view would turn white at once instead of after the delay.
    cover->setOpacity(0);
    cover->runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::FadeIn::create(4.0f),
                                             stage::Call::create([] {
                                                 SceneManager::getInstance()->sceneWithFade(SceneManager::CLEAR, 2.0f);
                                                 GameManager::getInstance()->endIgnoringInteractionEvents();
                                             })));
    // Above the rooms, the inventory bar and the scene's buttons.
    if (auto* root = SceneManager::getInstance()->currentLayer) root->addChild(cover);
}

void DoorEntranceLayer::update(float) {
    if (!bonus) return;
    const float y = bonus->getPositionY();
    // Both limits are exclusive. This overrides the touch state set in setupDoor on each frame, so
    // touches switched elsewhere would not last.
    bonus->setTouchEnabled(y > CATCH_LOW && y < CATCH_HIGH && pieceWaiting());
}
