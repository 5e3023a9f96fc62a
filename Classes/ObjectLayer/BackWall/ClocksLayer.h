// The four clocks close-up. A plain close-up until the view is built.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

class ClocksLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int CLOCK_NUM = 4;
    static constexpr int NEEDLE_NUM = 2;
    // Per clock: the long hand's and the short hand's rotation in degrees.
    // Shared with the hub; memory only and not reset for a new game.
    static std::vector<std::vector<float>> rotateArray;

    static ClocksLayer* create();
    bool init() override;
};
