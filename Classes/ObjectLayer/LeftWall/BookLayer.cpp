#include "ObjectLayer/LeftWall/BookLayer.h"

const std::string BookLayer::LAYER_NAME = "BookLayer.csb";

BookLayer* BookLayer::create() { return stage::makeObject<BookLayer>(); }

bool BookLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
