// The colour lock of the inner door: six buttons, each tap moves one on to
// the next of six colours. The answer standing for half a second solves the
// lock, and the close-up leaves by itself; the door entrance below opens its
// inner door when it redraws. The colours on show are shared with the door
// entrance, whose six chips mirror them.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"
#include "stage/Base.h"

class DoorInputLayer : public ObjectLayer {
public:
    enum ColorType { BLUE = 0, CREAM = 1, BLACK = 2, RED = 3, YELLOW = 4, GREEN = 5 };

    static const std::string LAYER_NAME;
    static constexpr int BUTTOM_NUM = 6;
    // The colour of each ColorType, in enumeration order.
    static const std::vector<stage::Color3B> COLOR_VARIATIONS;
    static const std::vector<ColorType> CORRECT_COLOR_TYPES;
    static const std::vector<ColorType> DEFAULT_COLOR_TYPES;
    // The colours on show, buttons 1 to 6; memory only.
    static std::vector<ColorType> currentColorTypes;

    // The colour of entry `index` of `types`; white for anything out of range.
    static stage::Color3B colorAt(const std::vector<ColorType>& types, int index);
    // Colours a button or chip, and its "swatch" child, which shows the
    // colour where the picture is missing.
    static void paint(stage::Node* node, const stage::Color3B& color);

    static DoorInputLayer* create();
    bool init() override;
    void loadLayer() override;
    void update(float dt) override;

    // The solve routine; BACK closes through ObjectLayer::close(fn).
    using ObjectLayer::close;
    void close();

private:
    void setupButton(stage::Widget* button);
};
