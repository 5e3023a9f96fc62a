// The sign board on the forest road: five buttons, solved when the last five
// presses form the answer in either direction. The solve closes the board,
// and the forest road below lets its sign fall. The presses live in the open
// view only; leaving the board forgets them.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

class SignBoardLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    // Buttons, and presses remembered.
    static constexpr int SIGNBOARD_NUM = 5;
    // The answer as a press history, oldest first, and the same read backwards.
    static const std::vector<int> CORRECT_FORWARD;
    static const std::vector<int> CORRECT_BACKWARD;

    static SignBoardLayer* create();
    bool init() override;
    void update(float dt) override;

    // Wires one button with its highlight.
    void setup(stage::Widget* button, stage::Widget* highlight);
    // The solve routine; BACK closes through ObjectLayer::close(fn).
    using ObjectLayer::close;
    void close();

    const std::vector<int>& getHistory() const { return history; }

private:
    // Button tags, oldest press first.
    std::vector<int> history = std::vector<int>(SIGNBOARD_NUM, 0);
};
