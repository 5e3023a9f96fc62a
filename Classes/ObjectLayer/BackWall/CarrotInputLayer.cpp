#include "ObjectLayer/BackWall/CarrotInputLayer.h"

const std::string CarrotInputLayer::LAYER_NAME = "CarrotInputLayer.csb";

CarrotInputLayer* CarrotInputLayer::create() { return stage::makeObject<CarrotInputLayer>(); }

bool CarrotInputLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
