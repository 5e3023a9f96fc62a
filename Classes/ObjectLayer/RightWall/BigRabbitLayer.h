// The big rabbit close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class BigRabbitLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static BigRabbitLayer* create();
    bool init() override;
};
