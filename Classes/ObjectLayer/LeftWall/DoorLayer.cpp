/*
 * Draws the door from two facts, whether the mouse key is used and whether LEFT_DOOR is done, and
 * plays the opening when the first holds without the second. The same loadLayer serves the first
 * build and later redraws, so the opening starts on whichever comes first after the key scene.
 */
#include "ObjectLayer/LeftWall/DoorLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/LeftWall/DoorEntranceLayer.h"
#include "ObjectLayer/LeftWall/DoorKnobLayer.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string DoorLayer::LAYER_NAME = "DoorLayer.csb";

namespace {
using RoomState::used;
}  // namespace

DoorLayer* DoorLayer::create() { return stage::makeObject<DoorLayer>(); }

bool DoorLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    object = findWidget(Name::OBJ);
    doorway = findWidget(Name::OPEN);
    // Found by tag, not by name; it is null if the child is missing or is no widget.
    knob = dynamic_cast<stage::Widget*>(points.at(0)->getChildByTag(0));
    if (knob) setWidgetEvent(knob, [this] { addChild(DoorKnobLayer::create()); });
    if (doorway) setWidgetEvent(doorway, [this] { addChild(DoorEntranceLayer::create()); });
    loadLayer();
    show();
    return true;
}

void DoorLayer::loadLayer() {
    const bool keyUsed = used(ItemManager::KEY_MOUSE);
    const bool open = RoomState::done(ProgressManager::LEFT_DOOR);
    if (object) {
        object->setTouchEnabled(!keyUsed);
        object->setOpacity(used(ItemManager::CLOCK) ? 255 : 0);
    }
    if (doorway) {
        doorway->setOpacity(open ? 255 : 0);
        doorway->setVisible(open);
    }
    if (knob) knob->setVisible(!open);
    // Past this line the key is used but the door is not yet open, the one case that plays the
    // opening.
    if (!keyUsed || open) return;

    // Completed before the animation, so a further redraw finds the door open and does not play it
    // twice.
    ProgressManager::getInstance()->complateCondition(ProgressManager::LEFT_DOOR);
    GameManager::getInstance()->createTouchBlockLayer(3.0f);
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([] {
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_OPEN_OLD, 1.0f);
    })));
    if (knob) knob->setVisible(false);
    if (doorway) {
        doorway->setVisible(true);
        // The opacity was set to 0 above. One second of waiting plus two of fading matches the
        // three-second blocker.
        doorway->runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::FadeIn::create(2.0f)));
    }
}
