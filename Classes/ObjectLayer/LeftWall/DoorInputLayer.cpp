#include "ObjectLayer/LeftWall/DoorInputLayer.h"

const std::string DoorInputLayer::LAYER_NAME = "DoorInputLayer.csb";

DoorInputLayer* DoorInputLayer::create() { return stage::makeObject<DoorInputLayer>(); }

bool DoorInputLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
