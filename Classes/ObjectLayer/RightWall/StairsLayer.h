// The stairs on the right wall, with the rabbit's little door beneath them.
// It mirrors the board, the screws still in and the door; the door area
// leads to the board's own close-up.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class StairsLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static StairsLayer* create();
    bool init() override;
    void loadLayer() override;

private:
    stage::Widget* door = nullptr;
    stage::Widget* board = nullptr;
};
