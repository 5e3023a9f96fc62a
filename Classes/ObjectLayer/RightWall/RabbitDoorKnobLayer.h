// The rabbit door knob close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class RabbitDoorKnobLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static RabbitDoorKnobLayer* create();
    bool init() override;
};
