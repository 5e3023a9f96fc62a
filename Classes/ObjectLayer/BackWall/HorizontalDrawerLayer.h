// The horizontal drawers close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class HorizontalDrawerLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static HorizontalDrawerLayer* create();
    bool init() override;
};
