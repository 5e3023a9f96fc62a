#include "ObjectLayer/RightWall/DrawerLayer.h"

const std::string DrawerLayer::LAYER_NAME = "DrawerLayer.csb";

DrawerLayer* DrawerLayer::create() { return stage::makeObject<DrawerLayer>(); }

bool DrawerLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
