#include "ObjectLayer/LeftWall/BookPageLayer.h"

#include "Constants/ObjectConstants.h"

const std::string BookPageLayer::LAYER_NAME = "BookPageLayer.csb";

BookPageLayer* BookPageLayer::create() { return stage::makeObject<BookPageLayer>(); }

bool BookPageLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    setBonusGameItem(BonusListLayer::BOOK_PAGE, findWidget(ObjectConstants::ObjectName::BONUS));
    loadLayer();
    // Zooms in from where the right page lies in the book.
    open(stage::Vec2(600, 200));
    return true;
}

void BookPageLayer::loadLayer() {}
