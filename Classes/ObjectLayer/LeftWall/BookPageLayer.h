// The book's right page, close up. After the first clear a bonus piece
// hides on it.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class BookPageLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static BookPageLayer* create();
    bool init() override;
    void loadLayer() override;
};
