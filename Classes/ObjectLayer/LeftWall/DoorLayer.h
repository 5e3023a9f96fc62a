// The door close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class DoorLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static DoorLayer* create();
    bool init() override;
};
