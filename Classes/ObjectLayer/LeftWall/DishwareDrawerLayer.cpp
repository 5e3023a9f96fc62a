/*
 * Shows the drawer's contents and ties the widget found as ITEM to the yellow sword; loadLayer
 * stays empty because this class has nothing to redraw.
 */
#include "ObjectLayer/LeftWall/DishwareDrawerLayer.h"

#include "Constants/ObjectConstants.h"

const std::string DishwareDrawerLayer::LAYER_NAME = "DishwareDrawerLayer.csb";

DishwareDrawerLayer* DishwareDrawerLayer::create() { return stage::makeObject<DishwareDrawerLayer>(); }

bool DishwareDrawerLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    setItemEvent(ItemManager::SWORD_YELLOW, findWidget(ObjectConstants::ObjectName::ITEM));
    loadLayer();
    show();
    return true;
}

void DishwareDrawerLayer::loadLayer() {}
