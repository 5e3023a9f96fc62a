// The tea cup on the party table. Once all three swords are in the teapot
// the mouse sits in the cup with the mouse key, which is taken here.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class TeaCupLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static TeaCupLayer* create();
    bool init() override;
};
