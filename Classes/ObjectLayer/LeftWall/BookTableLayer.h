// The book table close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class BookTableLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static BookTableLayer* create();
    bool init() override;
};
