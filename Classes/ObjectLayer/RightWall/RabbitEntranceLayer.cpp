#include "ObjectLayer/RightWall/RabbitEntranceLayer.h"

const std::string RabbitEntranceLayer::LAYER_NAME = "RabbitEntranceLayer.csb";

RabbitEntranceLayer* RabbitEntranceLayer::create() { return stage::makeObject<RabbitEntranceLayer>(); }

bool RabbitEntranceLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
