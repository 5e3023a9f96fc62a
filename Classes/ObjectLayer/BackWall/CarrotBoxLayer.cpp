/*
 * Shows the box and moves it from locked to unlocked to open. Before the unlock, a tap on the lock
 * adds a CarrotInputLayer as a child; loadLayer then finds CARROT_ORDER done, records CARROT_BOX
 * and opens the lid after a second. After that, taps on the lock or the lid both go through
 * toggleLid. The saved conditions decide what is unlocked, while open or shut lives in the lid's
 * opacity alone.
 */
#include "ObjectLayer/BackWall/CarrotBoxLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/BackWall/CarrotInputLayer.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string CarrotBoxLayer::LAYER_NAME = "CarrotBoxLayer.csb";

namespace {
using RoomState::got;
bool complete(ProgressManager::ConditionType type) {
    return RoomState::done(type);
}
}  // namespace

CarrotBoxLayer* CarrotBoxLayer::create() { return stage::makeObject<CarrotBoxLayer>(); }

bool CarrotBoxLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    sword = findWidget(Name::ITEM);
    lock = findWidget(Name::INPUT);
    lid = findWidget(Name::OPEN);
    bonus = findWidget(Name::BONUS);
    setItemEvent(ItemManager::SWORD_RED, sword);
    setBonusGameItem(BonusListLayer::CARROT_BOX, bonus);
    // Both show only with the lid open; a new view starts shut.
    if (bonus) bonus->setVisible(false);
    if (sword) sword->setVisible(false);
    // Visibility means unlocked and opacity means open: a locked box has no lid to tap, an
    // unlocked one has a lid even while shut.
    if (lid) lid->setVisible(complete(ProgressManager::CARROT_BOX));
    setWidgetEvent(lid, [this] { toggleLid(); });
    setWidgetEvent(lock, [this] {
        if (complete(ProgressManager::CARROT_BOX))
            toggleLid();
        else if (auto* input = CarrotInputLayer::create())
            addChild(input);
    });
    show();
    return true;
}

void CarrotBoxLayer::toggleLid() {
    if (!lid) return;
    // An exact test is enough, as open and close set 255 or 0 at once, without a fade.
    if (lid->getOpacity() == 0)
        open();
    else
        close();
}

void CarrotBoxLayer::open() {
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_OPEN_LIGHT, 0.8f);
    // Checked at each opening, so a sword already taken does not come back when the lid is
    // reopened.
    if (sword) sword->setVisible(!got(ItemManager::SWORD_RED));
    if (lid) {
        lid->setVisible(true);
        lid->setOpacity(255);
    }
    if (bonus) bonus->setVisible(!got(ItemManager::BONUS_3) && complete(ProgressManager::CLEAR));
}

void CarrotBoxLayer::close() {
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_CLOSE_LIGHT, 1.0f);
    if (sword) sword->setVisible(false);
    // Shut but still there: the lid keeps taking taps.
    if (lid) lid->setOpacity(0);
    if (bonus) bonus->setVisible(false);
}

void CarrotBoxLayer::loadLayer() {
    // Lets the unlocking run once: not before the order is solved, and not again after CARROT_BOX
    // is recorded.
    if (!complete(ProgressManager::CARROT_ORDER) || complete(ProgressManager::CARROT_BOX)) return;
    if (lid) lid->setVisible(true);
    // Recorded before the delayed opening, so a player who leaves within that second still finds
    // the box unlocked.
    ProgressManager::getInstance()->complateCondition(ProgressManager::CARROT_BOX);
    // Runs under the lock's own blocker, which outlasts it.
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] { open(); })));
}
