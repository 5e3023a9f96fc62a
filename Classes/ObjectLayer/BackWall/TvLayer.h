// The TV stand close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class TvLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static TvLayer* create();
    bool init() override;
};
