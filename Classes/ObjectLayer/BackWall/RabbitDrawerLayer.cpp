#include "ObjectLayer/BackWall/RabbitDrawerLayer.h"

const std::string RabbitDrawerLayer::LAYER_NAME = "RabbitDrawerLayer.csb";

RabbitDrawerLayer* RabbitDrawerLayer::create() { return stage::makeObject<RabbitDrawerLayer>(); }

bool RabbitDrawerLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
