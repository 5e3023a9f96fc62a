#include "ObjectLayer/BackWall/HorizontalDrawerLayer.h"

const std::string HorizontalDrawerLayer::LAYER_NAME = "HorizontalDrawerLayer.csb";

HorizontalDrawerLayer* HorizontalDrawerLayer::create() { return stage::makeObject<HorizontalDrawerLayer>(); }

bool HorizontalDrawerLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
