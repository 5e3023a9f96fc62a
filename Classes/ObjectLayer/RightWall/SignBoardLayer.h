// The sign board close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class SignBoardLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static SignBoardLayer* create();
    bool init() override;
};
