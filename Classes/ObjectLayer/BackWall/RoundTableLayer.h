// The round table close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class RoundTableLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static RoundTableLayer* create();
    bool init() override;
};
