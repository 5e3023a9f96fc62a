// The glass case under the round table, with the carrot inside. With the
// hammer selected a tap on the case darkens the view, plays the blow and
// the breaking glass and uses the hammer up; then the case shows broken and
// the carrot can be taken. Anything else only knocks on the glass. After
// the first clear a bonus piece waits here.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class CarrotLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static CarrotLayer* create();
    bool init() override;
    // Empty: the case and the carrot are set when built and after the blow.
    void loadLayer() override;

private:
    void tapCase();
    // The case and the carrot from the hammer's and the carrot's flags.
    void showCase();

    stage::Widget* glass = nullptr;
    stage::Widget* black = nullptr;
    stage::Widget* carrot = nullptr;
};
