// The colour door input close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class DoorInputLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static DoorInputLayer* create();
    bool init() override;
};
