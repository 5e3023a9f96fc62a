// The teapot on the party table. The three swords are stuck in one at a
// time; the third starts the cut-scene in which the mouse jumps out of the
// pot and into the tea cup. A peek under the lid shows the mouse before the
// cut-scene and, after the first clear, a bonus piece.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

class TeapotLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int SWORD_NUM = 3;
    // The two pictures the jumping mouse switches between.
    static const std::string MOUSE1;
    static const std::string MOUSE2;

    // Whether the selected item is one of the swords.
    static bool canStab();
    // Whether all three swords are in; when they are, completes 2019 (again).
    static bool isAllStab();

    static TeapotLayer* create();
    bool init() override;
    void loadLayer() override;

    // The peek under the lid, for one second.
    void openLid();
    // The 13-second cut-scene after the third sword.
    void mouseAction();

private:
    void stab();

    stage::Widget* mouse = nullptr;
    stage::Widget* lid = nullptr;
    // The lifted lid (see-through at rest), and the peek's tap area.
    stage::Widget* open = nullptr;
    // Where a sword goes in.
    stage::Widget* obj = nullptr;
    stage::Widget* rabbit = nullptr;
    stage::Widget* bonus = nullptr;
    // Sword t belongs to item 1008 + t.
    std::vector<stage::Widget*> swords;
};
