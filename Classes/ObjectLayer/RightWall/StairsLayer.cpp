/*
 * Shows the rabbit's door in small and mirrors what its close-up has changed. Nothing is stored
 * here: loadLayer() reads the used items and the screw flags kept by RabbitEntranceLayer, and a
 * tap on the door area adds the close-up as a child.
 */
#include "ObjectLayer/RightWall/StairsLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/ItemManager.h"
#include "Model/Item.h"
#include "ObjectLayer/RightWall/RabbitEntranceLayer.h"

namespace Name = ObjectConstants::ObjectName;

const std::string StairsLayer::LAYER_NAME = "StairsLayer.csb";

StairsLayer* StairsLayer::create() { return stage::makeObject<StairsLayer>(); }

bool StairsLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    board = findWidget(Name::BOARD);
    door = findWidget(Name::OPEN);
    // Shown or not, the door area leads to the board.
    setWidgetEvent(door, [this] {
        if (auto* entrance = RabbitEntranceLayer::create()) addChild(entrance);
    });
    loadLayer();
    show();
    return true;
}

void StairsLayer::loadLayer() {
    auto* items = ItemManager::getInstance();
    const bool driverUsed = items->getItem(ItemManager::DRIVER)->isUse();
    if (board) board->setVisible(!driverUsed);
    // Made see-through and not hidden, since the same widget is the tap area.
    if (door) door->setOpacity(items->getItem(ItemManager::KEY_RABBIT)->isUse() ? 255 : 0);
    RabbitEntranceLayer::forEachScrew(points.at(0), [driverUsed](stage::Widget* screw, bool in) {
        screw->setVisible(in && !driverUsed);
    });
}
