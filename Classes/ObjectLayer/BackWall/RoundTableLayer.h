// The round table on the back wall, close up. Four books lie on it, one
// open at a time; the first tap on the fourth drops the second coin, which
// shows with a sparkle a second later. The green hat opens as a picture,
// the table opens the glass case under it, and the case here mirrors the
// one there: whole, broken, or gone with its carrot.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

namespace stage {
class ParticleSystem;
}

class RoundTableLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int BOOK_NUM = 4;

    static RoundTableLayer* create();
    bool init() override;
    void loadLayer() override;

    // Book button `index` opens its book, or shuts it when open, and shuts
    // every other.
    void setupBook(int index);
    // Completes the coin's condition now and shows the coin a second later.
    void fallCoin();
    // The coin's own pick-up: no short blocker and no required item, and
    // the sparkle goes with the coin.
    void setItemEvent(ItemManager::ItemType item, stage::Widget* widget);

private:
    stage::Widget* carrot = nullptr;
    stage::Widget* brokenCase = nullptr;
    stage::Widget* table = nullptr;
    stage::Widget* hat = nullptr;
    stage::Widget* coin = nullptr;
    stage::Widget* bonus = nullptr;
    stage::ParticleSystem* particle = nullptr;
    std::vector<stage::Node*> books;
};
