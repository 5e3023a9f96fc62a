#include "ObjectLayer/BackWall/ArtInputLayer.h"

const std::string ArtInputLayer::LAYER_NAME = "ArtInputLayer.csb";

ArtInputLayer* ArtInputLayer::create() { return stage::makeObject<ArtInputLayer>(); }

bool ArtInputLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
