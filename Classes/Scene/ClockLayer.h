// The clock in its close-up: a tap rings its alarm for a second.
#pragma once

#include "Scene/ItemLayer.h"

class ClockLayer : public ItemLayer {
public:
    static ClockLayer* createWithItemType(ItemManager::ItemType type);
    using ItemLayer::init;
    bool init(ItemManager::ItemType type);

    // Bells every 0.25 s and a shaking picture, for one second.
    void alarm();
};
