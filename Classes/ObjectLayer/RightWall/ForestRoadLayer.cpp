#include "ObjectLayer/RightWall/ForestRoadLayer.h"

const std::string ForestRoadLayer::LAYER_NAME = "ForestRoadLayer.csb";

ForestRoadLayer* ForestRoadLayer::create() { return stage::makeObject<ForestRoadLayer>(); }

bool ForestRoadLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
