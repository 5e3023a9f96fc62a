// The dishware shelf with four stacks of hats. A tap takes one hat off a
// stack (from one it goes back to five). Heights that match the answer for
// half a second open the drawer with the yellow sword, but only once the
// forest sign has fallen. The hub mirrors the stacks on its left wall.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

class DishwareShelfLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int HAT_NUM = 5;
    static const std::vector<int> DEFAULT_HAT;
    static const std::vector<int> CORRECT_HAT;
    // The stack heights now; back to DEFAULT_HAT for a new game.
    static std::vector<int> currentHat;

    // The heights every view shows: the answer once the drawer is open.
    static const std::vector<int>& hatsOnShow();
    // Shows the hats "hat1".. of `stack` up to `height`.
    static void showHats(stage::Node* stack, int height);

    static DishwareShelfLayer* create();
    bool init() override;
    void loadLayer() override;
    void update(float dt) override;

    void setupHat(stage::Widget* stack);
    // The solve routine: the drawer opens in place.
    void open();

private:
    void takeHat(stage::Widget* stack);

    stage::Widget* drawer = nullptr;
    std::vector<stage::Widget*> stacks;
};
