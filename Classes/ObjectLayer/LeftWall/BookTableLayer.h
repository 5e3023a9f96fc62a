// The table scene in the book, close up. The carrot goes on its plate: that
// sends the rabbit to the book (the hub moves it) and opens the way for the
// picture-digit dials. A playing card lies on the table.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class BookTableLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static BookTableLayer* create();
    bool init() override;
    void loadLayer() override;

private:
    void putCarrot();

    stage::Widget* carrot = nullptr;
    stage::Widget* rabbit = nullptr;
    stage::Widget* trump = nullptr;
    stage::Widget* obj = nullptr;
    stage::Widget* empty = nullptr;
};
