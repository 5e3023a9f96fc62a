// The edge of the forest, reached from the big rabbit once it has drunk. The
// cushion can be tapped away; a tap anywhere else walks on to the forest road.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class ForestEntranceLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static ForestEntranceLayer* create();
    bool init() override;
};
