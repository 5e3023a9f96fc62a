// The clock-size lock close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class ClockInputLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static ClockInputLayer* create();
    bool init() override;
};
