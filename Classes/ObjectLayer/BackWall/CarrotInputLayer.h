// The carrot-order lock of the rabbit's box: four carrots standing up, each
// pushed down by a tap. Pushed in the order the carrot clock drops its
// carrots, they open the lock and the view leaves; any other order of all
// four brings them back up.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

class CarrotInputLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int CARROT_NUM = 4;
    // The carrot tags in the opening order; the same sequence as the carrot
    // clock's, kept apart from it.
    static const std::vector<int> CORRECT_ORDER_ARRAY;
    // The height every carrot stands at, and goes back to.
    static constexpr float UP_HEIGHT = 320.f;

    static CarrotInputLayer* create();
    bool init() override;

    void setupCarrot(stage::Widget* carrot);
    // No carrot takes touches any more.
    bool isAllDown() const;
    // All carrots back up after a wrong order.
    void reset();
    // The solve routine; BACK closes through ObjectLayer::close(fn).
    using ObjectLayer::close;
    void close();

private:
    std::vector<stage::Widget*> carrots;
    // Tags in the order pushed; `elapsed` counts the pushes.
    std::vector<int> pushed = std::vector<int>(CARROT_NUM, 0);
};
