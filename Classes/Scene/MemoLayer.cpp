#include "Scene/MemoLayer.h"

MemoLayer* MemoLayer::create() { return stage::makeObject<MemoLayer>(); }

bool MemoLayer::init() {
    if (!BaseLayer::initWithColor(stage::Color4B(0, 0, 0, 0))) return false;
    setName("MemoLayer");
    show();
    return true;
}

void MemoLayer::show() { ++_shows; }
