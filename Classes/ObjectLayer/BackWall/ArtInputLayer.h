// The picture-digit input. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class ArtInputLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static ArtInputLayer* create();
    bool init() override;
};
