#include "ObjectLayer/RightWall/DrawerLayer.h"

#include "Constants/Constants.h"

const std::string DrawerLayer::LAYER_NAME = "DrawerLayer.csb";

namespace {
// The drawer the card lies in: the third.
constexpr int CARD_DRAWER = 2;
}  // namespace

DrawerLayer* DrawerLayer::create() { return stage::makeObject<DrawerLayer>(); }

bool DrawerLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    drawerSet.setup(this, points.at(0), DRAWER_NUM, CARD_DRAWER, Constants::Expansions::TRUMP_7);
    // Everything starts as the layout has it: shut, the card hidden.
    show();
    return true;
}

void DrawerLayer::loadLayer() {}
