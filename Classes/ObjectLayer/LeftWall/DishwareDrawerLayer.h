// The dishware drawer close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class DishwareDrawerLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static DishwareDrawerLayer* create();
    bool init() override;
};
