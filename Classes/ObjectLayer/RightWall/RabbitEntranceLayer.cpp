/*
 * Runs the close-up of the boarded door: taking out the screws, dropping the board and opening the
 * door behind it. The screws' state is in the static currentScrewFlgs, which outlives a single
 * view and is read through forEachScrew(). Board and door follow from the used items and the
 * RABBIT_DOOR condition. The tap handlers change that state; loadLayer() redraws from it and plays
 * the door's opening when the key has been used.
 */
#include "ObjectLayer/RightWall/RabbitEntranceLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/BackWall/RabbitRoomLayer.h"
#include "ObjectLayer/RightWall/RabbitDoorKnobLayer.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string RabbitEntranceLayer::LAYER_NAME = "RabbitEntranceLayer.csb";
const std::vector<bool> RabbitEntranceLayer::DEFAULT_SCREW_FLGS = {true, true, true, true};
// Must stay below DEFAULT_SCREW_FLGS: statics in one source file are initialised in the order of
// their definitions, and a copy made earlier would not hold the four flags.
std::vector<bool> RabbitEntranceLayer::currentScrewFlgs = RabbitEntranceLayer::DEFAULT_SCREW_FLGS;

namespace {
using RoomState::used;
bool doorOpen() { return RoomState::done(ProgressManager::RABBIT_DOOR); }
}  // namespace

// A missing front node or a tag without a widget is passed over, so fn is never given a null
// screw.
void RabbitEntranceLayer::forEachScrew(stage::Node* front, const std::function<void(stage::Widget*, bool)>& fn) {
    if (!front) return;
    for (size_t t = 0; t < currentScrewFlgs.size(); ++t)
        if (auto* screw = dynamic_cast<stage::Widget*>(front->getChildByTag(static_cast<int>(t))))
            fn(screw, currentScrewFlgs[t]);
}

RabbitEntranceLayer* RabbitEntranceLayer::create() { return stage::makeObject<RabbitEntranceLayer>(); }

bool RabbitEntranceLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    const bool driverUsed = used(ItemManager::DRIVER);
    forEachScrew(points.at(0), [this, driverUsed](stage::Widget* screw, bool in) {
        setupScrew(screw);
        // isOpen() looks at the touch state, so a screw taken out in an earlier view must come
        // back disabled, or the board could not fall.
        screw->setTouchEnabled(in);
        screw->setOpacity(in && !driverUsed ? 255 : 0);
        screws.push_back(screw);
    });
    door = findWidget(Name::OPEN);
    doorArea = findWidget(Name::OBJ);
    board = findWidget(Name::BOARD);
    setWidgetEvent(doorArea, [this] {
        ObjectLayer* next = nullptr;
        // The open door is asked first, because the screwdriver has been used by then too and
        // would lead back to the knob. With the board still on, next stays null and the tap does
        // nothing.
        if (doorOpen())
            next = RabbitRoomLayer::create();
        else if (used(ItemManager::DRIVER))
            next = RabbitDoorKnobLayer::create();
        if (next) addChild(next);
    });
    loadLayer();
    show();
    return true;
}

void RabbitEntranceLayer::setupScrew(stage::Widget* screw) {
    const int tag = screw->getTag();
    setWidgetEvent(screw, [this, screw, tag] {
        if (ItemManager::getInstance()->getCurrentItemType() != ItemManager::DRIVER) return;
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::SCWREW, 0.5f);
        GameManager::getInstance()->beginIgnoringInteractionEvents(0.5f);
        // Comes before the isOpen() test below, so that this screw already counts as out. If only
        // screw 1 is still in, taking it out leaves none enabled and the board falls.
        screw->setTouchEnabled(false);
        screw->runAction(stage::FadeOut::create(0.5f));
        // Kept outside the view, so a player who leaves halfway finds this screw still out on
        // return.
        if (tag >= 0 && tag < static_cast<int>(currentScrewFlgs.size())) currentScrewFlgs[tag] = false;
        if (!isOpen()) return;
        // The last screw: the board falls.
        GameManager::getInstance()->createTouchBlockLayer(2.5f);
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::GREATE, 1.0f, 2.0f);
        ItemManager::getInstance()->removeItem(ItemManager::DRIVER);
        if (board) board->runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::FadeOut::create(1.0f)));
    });
}

// Judged by the widgets of this view, not by the flags; an empty list counts as open.
bool RabbitEntranceLayer::isOpen() const {
    for (auto* screw : screws)
        if (screw->isTouchEnabled()) return false;
    return true;
}

void RabbitEntranceLayer::loadLayer() {
    const bool open = doorOpen();
    if (door) door->setOpacity(open ? 255 : 0);
    if (board) board->setOpacity(used(ItemManager::DRIVER) ? 0 : 255);
    if (open || !used(ItemManager::KEY_RABBIT)) return;
    // The key has turned the knob above: the door opens once.
    GameManager::getInstance()->createTouchBlockLayer(3.0f);
    // Completed before the animation and not after it, so that another redraw in the meantime
    // finds the door open and does not start it again.
    ProgressManager::getInstance()->complateCondition(ProgressManager::RABBIT_DOOR);
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([] {
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_OPEN_OLD, 1.0f);
    })));
    // The fade ends at 1 + 2 = 3 seconds, together with the touch block set above.
    if (door) door->runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::FadeIn::create(2.0f)));
}
