#include "ObjectLayer/LeftWall/DoorEntranceLayer.h"

const std::string DoorEntranceLayer::LAYER_NAME = "DoorEntranceLayer.csb";

DoorEntranceLayer* DoorEntranceLayer::create() { return stage::makeObject<DoorEntranceLayer>(); }

bool DoorEntranceLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
