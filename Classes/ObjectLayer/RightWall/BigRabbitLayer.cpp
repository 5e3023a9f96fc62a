#include "ObjectLayer/RightWall/BigRabbitLayer.h"

const std::string BigRabbitLayer::LAYER_NAME = "BigRabbitLayer.csb";

BigRabbitLayer* BigRabbitLayer::create() { return stage::makeObject<BigRabbitLayer>(); }

bool BigRabbitLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
