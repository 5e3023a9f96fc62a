// The book page close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class BookPageLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static BookPageLayer* create();
    bool init() override;
};
