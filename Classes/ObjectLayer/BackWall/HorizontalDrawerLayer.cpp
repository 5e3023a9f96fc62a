/*
 * Leaves all drawer handling to the shared `DrawerSet`, given the number of drawers, the index of
 * the card's drawer counted from 0, and the card's picture.
 */
#include "ObjectLayer/BackWall/HorizontalDrawerLayer.h"

#include "Constants/Constants.h"

const std::string HorizontalDrawerLayer::LAYER_NAME = "HorizontalDrawerLayer.csb";

HorizontalDrawerLayer* HorizontalDrawerLayer::create() { return stage::makeObject<HorizontalDrawerLayer>(); }

bool HorizontalDrawerLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    drawerSet.setup(this, points.at(0), DRAWER_NUM, 1, Constants::Expansions::TRUMP_2);
    show();
    return true;
}
