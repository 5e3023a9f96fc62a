// The four clocks of the back wall, close up: their hands turn every frame,
// the fourth clock fastest. The hub shows the same clocks, and the two hand
// their rotations over through `rotateArray`, so the hands run on without a
// jump both ways. The helpers that find, show, turn and keep the hands live
// here for both views. After the first clear a bonus piece waits here.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

class ClocksLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int CLOCK_NUM = 4;
    static constexpr int NEEDLE_NUM = 2;
    // Per clock: the long hand's and the short hand's rotation in degrees.
    // Shared with the hub; memory only and not reset for a new game.
    static std::vector<std::vector<float>> rotateArray;

    // Per clock: (long hand, short hand); null where one is missing.
    using Hands = std::vector<std::pair<stage::Node*, stage::Node*>>;

    static ClocksLayer* create();
    bool init() override;
    void update(float dt) override;
    // Keeps the hands in `rotateArray` before the fade, so the view below
    // takes them over in its redraw; the hands turn on until the view is
    // popped.
    void close(std::function<void()> fn) override;

    // The hands "long" and "short" of the children tagged 0 to 3 of `parent`.
    static Hands findHands(stage::Node* parent);
    // Sets the hands from `rotateArray`.
    static void showHands(const Hands& hands);
    // Writes the hands into `rotateArray`.
    static void storeHands(const Hands& hands);
    // One frame's turn: clock j (from 1) turns its long hand j³ × 0.4
    // degrees and its short hand a twelfth of that. Rotations are not
    // wrapped at 360.
    static void turnHands(const Hands& hands);

private:
    Hands hands;
};
