// The knob of the left door, asleep until the alarm clock wakes it (three
// sleep marks blink in turn meanwhile). Awake, it takes the mouse key: the
// key scene plays and the close-up leaves by itself, and the door below
// opens when it redraws.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class DoorKnobLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static DoorKnobLayer* create();
    bool init() override;
    void loadLayer() override;

    void sleepAnimation();
    void stopSleepAnimation();
    // The wake-up scene: the clock rings for two and a half seconds.
    void clockAction();
    // The key scene: the "action_" frames, then the close-up leaves.
    void keyAction();

private:
    void tapKnob();

    int sleepCount = 3;
    stage::Widget* knob = nullptr;
    stage::Widget* surprise = nullptr;
};
