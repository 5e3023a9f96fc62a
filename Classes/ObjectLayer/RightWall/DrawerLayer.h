// The drawer chest close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class DrawerLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static DrawerLayer* create();
    bool init() override;
};
