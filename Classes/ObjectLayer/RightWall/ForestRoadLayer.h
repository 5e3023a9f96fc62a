// The forest road with its sign. Until the sign board is solved the sign
// opens it; the redraw after the solve lets the sign fall, and from then on
// its place leads to the party venue.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class ForestRoadLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static ForestRoadLayer* create();
    bool init() override;
    // Lets the sign fall once, on the first redraw after the board's solve.
    void loadLayer() override;

private:
    // The standing sign, and the tap area of its place once it has fallen.
    stage::Widget* sign = nullptr;
};
