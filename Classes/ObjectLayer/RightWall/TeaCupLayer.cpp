/*
 * Shows the cup, with the mouse and its key once the teapot holds all three swords. What is
 * visible is settled in init(), which also ties the key widget to KEY_MOUSE.
 */
#include "ObjectLayer/RightWall/TeaCupLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/RightWall/TeapotLayer.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string TeaCupLayer::LAYER_NAME = "TeaCupLayer.csb";

TeaCupLayer* TeaCupLayer::create() { return stage::makeObject<TeaCupLayer>(); }

bool TeaCupLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    auto* mouse = findWidget(Name::MOUSE);
    auto* key = findWidget(Name::KEY);
    auto* rabbit = findWidget(Name::RABBIT);
    setItemEvent(ItemManager::KEY_MOUSE, key);
    // More than a query: when the answer is true, the call also completes TEAPOT_SWORDS.
    const bool mouseIn = TeapotLayer::isAllStab();
    if (mouse) mouse->setVisible(mouseIn);
    if (key) key->setVisible(mouseIn && !RoomState::got(ItemManager::KEY_MOUSE));
    if (rabbit) rabbit->setVisible(!RoomState::done(ProgressManager::CLEAR));
    loadLayer();
    show();
    return true;
}
