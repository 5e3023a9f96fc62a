// The door of the left wall. Its knob leads to the knob close-up; once the
// mouse key has been turned there, the door opens when this view redraws,
// and the doorway leads to the door entrance.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class DoorLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static DoorLayer* create();
    bool init() override;
    // Also opens the door, once, after the key scene.
    void loadLayer() override;

private:
    // The awake knob's face; no tap of its own.
    stage::Widget* object = nullptr;
    stage::Widget* doorway = nullptr;
    stage::Widget* knob = nullptr;
};
