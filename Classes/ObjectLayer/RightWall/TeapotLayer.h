// The teapot close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class TeapotLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static TeapotLayer* create();
    bool init() override;
};
