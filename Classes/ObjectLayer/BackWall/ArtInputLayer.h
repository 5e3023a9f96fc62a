// The picture on the back wall with four digit dials. A tap turns a dial to
// its next digit; once the right digits have stood for half a second, and
// only after the carrot is on the book table's plate, the picture gives up
// the alarm clock, which goes straight into the bar.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

namespace stage {
class ParticleSystem;
}

class ArtInputLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    // One digit per dial, in tag order.
    static const std::vector<int> CORRECT_PASSWORDS;
    static const std::vector<int> DEFAULT_PASSWORDS;
    // The digits on show; memory only.
    static std::vector<int> currentPasswords;

    static ArtInputLayer* create();
    bool init() override;
    void loadLayer() override;
    void update(float dt) override;

    void setupButton(stage::Button* button);
    // The solve routine: the clock shows with a burst and enters the bar.
    void addClock();

private:
    stage::Widget* clock = nullptr;
    stage::Widget* block = nullptr;
    stage::ParticleSystem* particle = nullptr;
};
