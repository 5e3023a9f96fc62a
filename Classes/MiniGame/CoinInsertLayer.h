// The machine's coin slot. A tap with a coin selected takes it from the
// bar, shows it going in, and goes back to the machine, which then lights
// that coin's panel.
#pragma once

#include <string>

#include "Manager/ItemManager.h"
#include "ObjectLayer/ObjectLayer.h"

class CoinInsertLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static CoinInsertLayer* create();
    bool init() override;
    void loadLayer() override;

    void runAnimation(ItemManager::ItemType type);
    // Back to the machine a second after the coin went in; BACK closes
    // through ObjectLayer::close(fn).
    using ObjectLayer::close;
    void close();
};
