// The tea-party table. It shows how far the teapot puzzle has come: a sword
// in the pot for each sword used there, and once all three are in, the lid
// gone and the mouse at the table with its key until the key is taken from
// the tea cup. Two figures open hat pictures; they and the rabbit leave
// after the first clear.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class PartyRoomLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static PartyRoomLayer* create();
    bool init() override;
    // Runs again when the teapot or the tea cup closes above.
    void loadLayer() override;

private:
    stage::Widget* secondSword = nullptr;
    stage::Widget* firstSword = nullptr;
    stage::Widget* thirdSword = nullptr;
    stage::Widget* mouse = nullptr;
    stage::Widget* teaCup = nullptr;
    stage::Widget* teapot = nullptr;
    stage::Widget* green = nullptr;
    stage::Widget* yellow = nullptr;
    // A picture only: the key is taken in the tea cup.
    stage::Widget* key = nullptr;
    stage::Widget* rabbit = nullptr;
    stage::Widget* lid = nullptr;
};
