// The forest road close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class ForestRoadLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static ForestRoadLayer* create();
    bool init() override;
};
