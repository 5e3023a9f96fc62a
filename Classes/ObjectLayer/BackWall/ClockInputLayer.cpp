#include "ObjectLayer/BackWall/ClockInputLayer.h"

const std::string ClockInputLayer::LAYER_NAME = "ClockInputLayer.csb";

ClockInputLayer* ClockInputLayer::create() { return stage::makeObject<ClockInputLayer>(); }

bool ClockInputLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
