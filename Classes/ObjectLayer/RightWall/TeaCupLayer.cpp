#include "ObjectLayer/RightWall/TeaCupLayer.h"

const std::string TeaCupLayer::LAYER_NAME = "TeaCupLayer.csb";

TeaCupLayer* TeaCupLayer::create() { return stage::makeObject<TeaCupLayer>(); }

bool TeaCupLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
