// The space behind the left door, where the game ends. It holds two clue
// pictures, the colour lock's panel, six chips that mirror the lock, and the
// inner door, which opens when the view redraws after the lock is solved.
// Before the first clear a tap on the open inner door plays the ending and
// leads to the clear scene; after it, the opened door shows an object and a
// bonus piece that floats up through the view and can be caught only inside
// a band of it.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class DoorEntranceLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static DoorEntranceLayer* create();
    bool init() override;
    // Also opens the inner door, once, after the lock is solved.
    void loadLayer() override;
    // The bonus piece may be caught only inside the band.
    void update(float dt) override;

    void setupDoor();

private:
    void tapDoor();
    // The door opens on a tap: the object, and after the clear the piece.
    void openDoor();
    // The cut-scene into the doorway, then the clear scene.
    void playEnding();

    // The inner door's opacity is its state: 0 closed, 255 open.
    stage::Widget* door = nullptr;
    stage::Widget* panel = nullptr;
    stage::Widget* title = nullptr;
    stage::Widget* bonus = nullptr;
    stage::Widget* object = nullptr;
    stage::Widget* wall = nullptr;
};
