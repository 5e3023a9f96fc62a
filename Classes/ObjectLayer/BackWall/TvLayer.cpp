#include "ObjectLayer/BackWall/TvLayer.h"

const std::string TvLayer::LAYER_NAME = "TvLayer.csb";

TvLayer* TvLayer::create() { return stage::makeObject<TvLayer>(); }

bool TvLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
