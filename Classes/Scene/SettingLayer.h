// The volume panel over the menu: effects and music sliders in steps of ten
// per cent, each labelled with its value. The music follows its slider while
// it is dragged; both values are stored when the panel closes.
#pragma once

#include "Common/BaseLayer.h"

namespace stage {
class Node;
class Slider;
class Widget;
}  // namespace stage

class SettingLayer : public BaseLayer {
public:
    SettingLayer();
    ~SettingLayer() override;
    static SettingLayer* create();
    bool init() override;
    void update(float dt) override;

    // Loads the stored volumes into the sliders and wires them.
    void setupSlider();
    // Writes the slider's value, snapped to its step, and " %" into its label.
    static void setSliderLabel(stage::Slider* slider);
    // 57 -> 50, 9 -> 0, 100 -> 100.
    static int snapped(int percent);

private:
    // Label and snap together, as every change of a slider needs.
    static void settle(stage::Slider* slider);
    void close();

    stage::Node* layout = nullptr;
    stage::Slider* seSlider = nullptr;
    stage::Slider* bgmSlider = nullptr;
    stage::Widget* closeButton = nullptr;
    float musicFactor = 0.f;
};
