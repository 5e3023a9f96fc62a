#include "ObjectLayer/LeftWall/BookPageLayer.h"

const std::string BookPageLayer::LAYER_NAME = "BookPageLayer.csb";

BookPageLayer* BookPageLayer::create() { return stage::makeObject<BookPageLayer>(); }

bool BookPageLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
