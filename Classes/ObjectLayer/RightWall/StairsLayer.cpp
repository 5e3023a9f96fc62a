#include "ObjectLayer/RightWall/StairsLayer.h"

const std::string StairsLayer::LAYER_NAME = "StairsLayer.csb";

StairsLayer* StairsLayer::create() { return stage::makeObject<StairsLayer>(); }

bool StairsLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
