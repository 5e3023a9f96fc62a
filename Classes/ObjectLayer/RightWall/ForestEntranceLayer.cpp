#include "ObjectLayer/RightWall/ForestEntranceLayer.h"

const std::string ForestEntranceLayer::LAYER_NAME = "ForestEntranceLayer.csb";

ForestEntranceLayer* ForestEntranceLayer::create() { return stage::makeObject<ForestEntranceLayer>(); }

bool ForestEntranceLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
