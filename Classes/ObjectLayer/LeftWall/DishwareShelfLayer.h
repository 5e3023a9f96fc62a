// The dishware shelf with its hat stacks. A plain close-up until the view is built.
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

    static DishwareShelfLayer* create();
    bool init() override;
};
