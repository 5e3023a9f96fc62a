// The open picture book on the left wall. Its left page enlarges, its right
// page and its table scene open close-ups of their own. The table scene
// shows the carrot once it is on the plate and the rabbit once it came to
// eat; after the first clear the scene stands empty.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class BookLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    // The rabbit at the book's table and the empty scene after the clear,
    // as the book and its table close-up both show them.
    static void showVisitors(stage::Node* rabbit, stage::Node* empty);

    static BookLayer* create();
    bool init() override;
    void loadLayer() override;

private:
    stage::Widget* left = nullptr;
    stage::Widget* right = nullptr;
    stage::Widget* carrot = nullptr;
    stage::Widget* rabbit = nullptr;
    stage::Widget* table = nullptr;
    stage::Widget* empty = nullptr;
};
