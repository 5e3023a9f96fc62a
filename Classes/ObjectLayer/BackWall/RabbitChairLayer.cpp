#include "ObjectLayer/BackWall/RabbitChairLayer.h"

const std::string RabbitChairLayer::LAYER_NAME = "RabbitChairLayer.csb";

RabbitChairLayer* RabbitChairLayer::create() { return stage::makeObject<RabbitChairLayer>(); }

bool RabbitChairLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
