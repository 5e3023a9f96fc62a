// The book close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class BookLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static BookLayer* create();
    bool init() override;
};
