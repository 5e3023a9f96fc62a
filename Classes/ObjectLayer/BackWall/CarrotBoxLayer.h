// The box in the rabbit's room. Its lock opens the carrot-order lock; once
// that lock has been solved and left, the box unlocks itself and its lid
// opens on the red sword (and, after the first clear, a bonus piece). From
// then on the lid opens and shuts on every tap.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class CarrotBoxLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static CarrotBoxLayer* create();
    bool init() override;
    // Not run at creation: the unlocking starts only when the lock above
    // is popped.
    void loadLayer() override;

    // The lid; BACK closes through ObjectLayer::close(fn).
    void open();
    using ObjectLayer::close;
    void close();

private:
    void toggleLid();

    stage::Widget* sword = nullptr;
    stage::Widget* lock = nullptr;
    // Its opacity is the lid: 0 shut, 255 open.
    stage::Widget* lid = nullptr;
    stage::Widget* bonus = nullptr;
};
