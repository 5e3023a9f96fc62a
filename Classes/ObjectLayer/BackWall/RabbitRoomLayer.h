// The rabbit room close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class RabbitRoomLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static RabbitRoomLayer* create();
    bool init() override;
};
