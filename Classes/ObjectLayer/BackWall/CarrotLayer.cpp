#include "ObjectLayer/BackWall/CarrotLayer.h"

const std::string CarrotLayer::LAYER_NAME = "CarrotLayer.csb";

CarrotLayer* CarrotLayer::create() { return stage::makeObject<CarrotLayer>(); }

bool CarrotLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
