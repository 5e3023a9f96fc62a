/*
 * Runs the drawers, the turning hands and the locked box. Tapping the locked box puts the
 * clock-size lock on top; when that view goes, `loadLayer` finds its condition done, records the
 * box as unlocked and opens it after a delay. Two conditions are kept apart for this: CLOCK_SIZE
 * says the lock is solved, DRAWER_BOX that the box has given way to it.
 */
#include "ObjectLayer/BackWall/RabbitDrawerLayer.h"

#include "Common/Common.h"
#include "Constants/Constants.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/BackWall/ClockInputLayer.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string RabbitDrawerLayer::LAYER_NAME = "RabbitDrawerLayer.csb";

namespace {
bool boxUnlocked() {
    return RoomState::done(ProgressManager::DRAWER_BOX);
}
}  // namespace

RabbitDrawerLayer* RabbitDrawerLayer::create() { return stage::makeObject<RabbitDrawerLayer>(); }

bool RabbitDrawerLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    drawerSet.setup(this, points.at(0), DRAWER_NUM, 1, Constants::Expansions::TRUMP_6);
    box = findWidget(Name::BOX);
    openBox = findWidget(Name::OPEN);
    hammer = findWidget(Name::HAMMER);
    leftHand = findWidget(Name::LEFT);
    rightHand = findWidget(Name::RIGHT);
    setItemEvent(ItemManager::HAMMER, hammer);
    setWidgetEvent(box, [this] {
        if (!boxUnlocked()) {
            if (auto* lock = ClockInputLayer::create()) addChild(lock);
        } else if (openBox && openBox->isVisible()) {
            close();
        } else {
            open();
        }
    });
    // The hammer shows only with the box open.
    if (hammer) hammer->setVisible(false);
    setScaleButtons();
    scheduleUpdate();
    show();
    return true;
}

void RabbitDrawerLayer::update(float) { ClockInputLayer::turnHands(leftHand, rightHand); }

void RabbitDrawerLayer::open() {
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_OPEN_LIGHT, 0.8f);
    if (openBox) openBox->setVisible(true);
    // A hammer already taken stays hidden however often the box is opened.
    if (hammer) hammer->setVisible(!RoomState::got(ItemManager::HAMMER));
}

void RabbitDrawerLayer::close() {
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_CLOSE_LIGHT, 1.0f);
    if (openBox) openBox->setVisible(false);
    if (hammer) hammer->setVisible(false);
}

void RabbitDrawerLayer::setScaleButtons() {
    // The set scales live in memory only. After a restart they are all 1 again, while an unlocked
    // box must still show 0.75, 1, 0.5 and 0.25, so it reads the answer instead.
    const auto& sizes = boxUnlocked() ? ClockInputLayer::CORRECT_SIZE_ARRAY : ClockInputLayer::currentSizeArray;
    for (int i = 0; i < ClockInputLayer::BTN_NUM; ++i)
        if (auto* picture = findWidget(Name::OBJ + Kest::Common::to_string(i + 1))) picture->setScale(sizes[i]);
}

void RabbitDrawerLayer::loadLayer() {
    setScaleButtons();
    const bool lockSolved = RoomState::done(ProgressManager::CLOCK_SIZE);
    // Goes on just once, on the first redraw after the lock is solved; after that DRAWER_BOX is
    // done and a redraw only sets the picture sizes.
    if (boxUnlocked() || !lockSolved) return;
    // The locked box gives way to the open one for the rest of this view.
    if (box) box->setVisible(false);
    // Blocks touches for as long as the delay before `open` below; keep the two times equal.
    GameManager::getInstance()->createTouchBlockLayer(1.0f);
    // Recorded before the delay, so the unlocking doesn't depend on the delayed call being
    // reached.
    ProgressManager::getInstance()->complateCondition(ProgressManager::DRAWER_BOX);
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] { open(); })));
}
