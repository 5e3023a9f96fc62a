#include "ObjectLayer/BackWall/ClocksLayer.h"

const std::string ClocksLayer::LAYER_NAME = "ClocksLayer.csb";
std::vector<std::vector<float>> ClocksLayer::rotateArray(CLOCK_NUM, std::vector<float>(NEEDLE_NUM, 0.f));

ClocksLayer* ClocksLayer::create() { return stage::makeObject<ClocksLayer>(); }

bool ClocksLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
