// The stairs close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class StairsLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static StairsLayer* create();
    bool init() override;
};
