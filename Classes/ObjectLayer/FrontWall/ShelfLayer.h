// The revolving shelf's close-up: eight pictures of the shelf, one on show,
// changing every SPEED frames while the view is on top. The first coin lies
// on one position and, while it is not taken, the shelf turns there more
// often. The position is shared with the hub and the shelf view, so the
// helpers that find, draw and show the shelf pictures live here for all
// three.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

class ShelfLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int SHELF_NUM = 8;
    static constexpr int SPEED = 100;
    // The position where the coin can be seen.
    static constexpr int COIN_INDEX = 2;
    // The shelf on show; memory only, not reset for a new game.
    static int currentIndex;

    static ShelfLayer* create();
    bool init() override;
    void loadLayer() override;
    void update(float dt) override;

    // The pictures "shelf1" to "shelf8" among the children of `parent`, in
    // this order (null where one is missing).
    static std::vector<stage::Node*> findShelves(stage::Node* parent);
    // Shows only the picture of `currentIndex`.
    static void showShelf(const std::vector<stage::Node*>& shelves);
    // Any position but the one on show, all seven alike.
    static int drawOtherIndex();
    // Makes `index` the position on show.
    static void turnTo(int index, const std::vector<stage::Node*>& shelves);

private:
    // The close-up's own draw, which leans towards the coin while it is not taken.
    static int drawIndexTowardsCoin();
    void showCoin();

    std::vector<stage::Node*> shelves;
    stage::Widget* coin = nullptr;
};
