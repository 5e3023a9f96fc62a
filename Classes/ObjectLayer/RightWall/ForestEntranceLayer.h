// The forest entrance close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class ForestEntranceLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static ForestEntranceLayer* create();
    bool init() override;
};
