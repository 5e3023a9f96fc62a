// The glass case close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class CarrotLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static CarrotLayer* create();
    bool init() override;
};
