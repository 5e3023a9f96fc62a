#include "ObjectLayer/LeftWall/BookTableLayer.h"

const std::string BookTableLayer::LAYER_NAME = "BookTableLayer.csb";

BookTableLayer* BookTableLayer::create() { return stage::makeObject<BookTableLayer>(); }

bool BookTableLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
