#include "ObjectLayer/RightWall/RabbitDoorKnobLayer.h"

const std::string RabbitDoorKnobLayer::LAYER_NAME = "RabbitDoorKnobLayer.csb";

RabbitDoorKnobLayer* RabbitDoorKnobLayer::create() { return stage::makeObject<RabbitDoorKnobLayer>(); }

bool RabbitDoorKnobLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
