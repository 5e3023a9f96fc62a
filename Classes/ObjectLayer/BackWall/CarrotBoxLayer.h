// The carrot box close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class CarrotBoxLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static CarrotBoxLayer* create();
    bool init() override;
};
