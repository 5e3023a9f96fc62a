// The door entrance close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class DoorEntranceLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static DoorEntranceLayer* create();
    bool init() override;
};
