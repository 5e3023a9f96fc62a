// The knob of the rabbit's door, once the board is off. The rabbit key turns
// it: the key and the unlocking are shown one after the other, then the view
// closes itself and the board view below opens the door.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class RabbitDoorKnobLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static RabbitDoorKnobLayer* create();
    bool init() override;
    void loadLayer() override;

    // Using the key is what opens the letter dials' fifth letters: dials that
    // already show the answer go back to their start letters.
    static void resetPassword();
};
