// The rabbit chair close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class RabbitChairLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static RabbitChairLayer* create();
    bool init() override;
};
