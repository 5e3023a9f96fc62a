// The bottle in its close-up: every tap turns it to its other side.
#pragma once

#include "Scene/ItemLayer.h"

class BottleLayer : public ItemLayer {
public:
    static BottleLayer* createWithItemType(ItemManager::ItemType type);
    using ItemLayer::init;
    bool init(ItemManager::ItemType type);

private:
    void turn();
};
