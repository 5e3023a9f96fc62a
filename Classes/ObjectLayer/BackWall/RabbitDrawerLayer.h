// The rabbit drawers close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class RabbitDrawerLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static RabbitDrawerLayer* create();
    bool init() override;
};
