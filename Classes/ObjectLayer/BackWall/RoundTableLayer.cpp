#include "ObjectLayer/BackWall/RoundTableLayer.h"

const std::string RoundTableLayer::LAYER_NAME = "RoundTableLayer.csb";

RoundTableLayer* RoundTableLayer::create() { return stage::makeObject<RoundTableLayer>(); }

bool RoundTableLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
