// The game machine close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class GameMachineLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static GameMachineLayer* create();
    bool init() override;
};
