// The opened drawer of the dishware shelf, with the yellow sword.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class DishwareDrawerLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static DishwareDrawerLayer* create();
    bool init() override;
    void loadLayer() override;
};
