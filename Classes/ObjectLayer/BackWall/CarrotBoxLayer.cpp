#include "ObjectLayer/BackWall/CarrotBoxLayer.h"

const std::string CarrotBoxLayer::LAYER_NAME = "CarrotBoxLayer.csb";

CarrotBoxLayer* CarrotBoxLayer::create() { return stage::makeObject<CarrotBoxLayer>(); }

bool CarrotBoxLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
