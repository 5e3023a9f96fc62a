#include "ObjectLayer/LeftWall/DishwareShelfLayer.h"


const std::string DishwareShelfLayer::LAYER_NAME = "DishwareShelfLayer.csb";
const std::vector<int> DishwareShelfLayer::DEFAULT_HAT = {5, 5, 5, 5};
const std::vector<int> DishwareShelfLayer::CORRECT_HAT = {2, 3, 5, 2};
std::vector<int> DishwareShelfLayer::currentHat = DishwareShelfLayer::DEFAULT_HAT;

DishwareShelfLayer* DishwareShelfLayer::create() { return stage::makeObject<DishwareShelfLayer>(); }

bool DishwareShelfLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
