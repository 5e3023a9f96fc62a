// The door knob close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class DoorKnobLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static DoorKnobLayer* create();
    bool init() override;
};
