// The clock-size lock of the box in the rabbit's chest: four pictures, each
// stepped by its button through four sizes (1, 3/4, 1/2, 1/4), under two
// turning clock hands. The right sizes standing for half a second solve it
// and the view leaves; the chest then opens its box.
#pragma once

#include <string>
#include <vector>

#include "Manager/ProgressManager.h"
#include "ObjectLayer/ObjectLayer.h"

class ClockInputLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int BTN_NUM = 4;
    // Picture scales, in picture order.
    static const std::vector<float> CORRECT_SIZE_ARRAY;
    static const std::vector<float> DEFAULT_SIZE_ARRAY;
    // The scales set; memory only, so a new lock view shows the last ones.
    static std::vector<float> currentSizeArray;
    // One size step down; the smallest size goes back to 1.
    static constexpr float STEP = 0.25f;

    // One frame of the two hands this lock and the chest show.
    static void turnHands(stage::Node* left, stage::Node* right);

    static ClockInputLayer* create();
    bool init() override;
    void update(float dt) override;

    void setupObject(int index);
    // The solve routine; BACK closes through ObjectLayer::close(fn).
    using ObjectLayer::close;
    void close();

private:
    stage::Node* leftHand = nullptr;
    stage::Node* rightHand = nullptr;
};
