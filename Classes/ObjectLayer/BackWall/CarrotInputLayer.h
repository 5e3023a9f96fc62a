// The carrot-order lock close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class CarrotInputLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static CarrotInputLayer* create();
    bool init() override;
};
