/*
 * Lets the rabbit key turn the knob and then closes the view by itself. The tap handler uses up
 * the key, starts the reveal, resets the shelf dials if need be and schedules the close. The board
 * view below looks for the used key in its own loadLayer() and opens the door from there.
 */
#include "ObjectLayer/RightWall/RabbitDoorKnobLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "ObjectLayer/FrontWall/ShelfInputLayer.h"
#include "Scene/GameScene.h"
#include "stage/Action.h"

const std::string RabbitDoorKnobLayer::LAYER_NAME = "RabbitDoorKnobLayer.csb";

namespace {
// From the tap until the view closes itself; the reveal holds input longer.
constexpr float CLOSE_AFTER = 5.0f;
}  // namespace

RabbitDoorKnobLayer* RabbitDoorKnobLayer::create() { return stage::makeObject<RabbitDoorKnobLayer>(); }

bool RabbitDoorKnobLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    setWidgetEvent(findWidget(ObjectConstants::ObjectName::OBJ), [this] {
        auto* items = ItemManager::getInstance();
        // With another item selected the tap has no effect: no sound, no key spent, no close.
        if (items->getCurrentItemType() != ItemManager::KEY_RABBIT) return;
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_OPEN_LIGHT, 1.0f, 3.0f);
        items->removeItem(ItemManager::KEY_RABBIT);
        runActions(0.5f, false);
        resetPassword();
        runAction(stage::Sequence::create(stage::Delay::create(CLOSE_AFTER), stage::Call::create([] {
            GameManager::getInstance()->createTouchBlockLayer(1.0f);
            ObjectLayer::leaveTopView();
        })));
    });
    loadLayer();
    show();
    return true;
}

void RabbitDoorKnobLayer::loadLayer() {}

void RabbitDoorKnobLayer::resetPassword() {
    // Only a full match is reset; dials that stand on other letters stay as the player left them.
    if (ShelfInputLayer::currentPassword == ShelfInputLayer::CORRECT_PASSWORDS)
        ShelfInputLayer::currentPassword = ShelfInputLayer::DEFAULT_PASSWORDS;
}
