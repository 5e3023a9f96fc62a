#include "ObjectLayer/RightWall/SignBoardLayer.h"

const std::string SignBoardLayer::LAYER_NAME = "SignBoardLayer.csb";

SignBoardLayer* SignBoardLayer::create() { return stage::makeObject<SignBoardLayer>(); }

bool SignBoardLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
