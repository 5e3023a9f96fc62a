#include "ObjectLayer/BackWall/RabbitRoomLayer.h"

const std::string RabbitRoomLayer::LAYER_NAME = "RabbitRoomLayer.csb";

RabbitRoomLayer* RabbitRoomLayer::create() { return stage::makeObject<RabbitRoomLayer>(); }

bool RabbitRoomLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
