// The rabbit door close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class RabbitEntranceLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static RabbitEntranceLayer* create();
    bool init() override;
};
