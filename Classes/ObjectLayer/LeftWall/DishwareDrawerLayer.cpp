#include "ObjectLayer/LeftWall/DishwareDrawerLayer.h"

const std::string DishwareDrawerLayer::LAYER_NAME = "DishwareDrawerLayer.csb";

DishwareDrawerLayer* DishwareDrawerLayer::create() { return stage::makeObject<DishwareDrawerLayer>(); }

bool DishwareDrawerLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
