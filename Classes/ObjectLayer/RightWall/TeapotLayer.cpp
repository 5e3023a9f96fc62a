#include "ObjectLayer/RightWall/TeapotLayer.h"

const std::string TeapotLayer::LAYER_NAME = "TeapotLayer.csb";

TeapotLayer* TeapotLayer::create() { return stage::makeObject<TeapotLayer>(); }

bool TeapotLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
