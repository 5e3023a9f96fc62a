// The tea cup close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class TeaCupLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static TeaCupLayer* create();
    bool init() override;
};
