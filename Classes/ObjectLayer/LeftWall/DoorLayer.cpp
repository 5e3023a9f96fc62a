#include "ObjectLayer/LeftWall/DoorLayer.h"

const std::string DoorLayer::LAYER_NAME = "DoorLayer.csb";

DoorLayer* DoorLayer::create() { return stage::makeObject<DoorLayer>(); }

bool DoorLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
