#include "ObjectLayer/LeftWall/DoorKnobLayer.h"

const std::string DoorKnobLayer::LAYER_NAME = "DoorKnobLayer.csb";

DoorKnobLayer* DoorKnobLayer::create() { return stage::makeObject<DoorKnobLayer>(); }

bool DoorKnobLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
