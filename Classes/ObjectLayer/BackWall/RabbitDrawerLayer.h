// The rabbit's chest of drawers: four drawers that open one at a time (the
// second holds a playing card), two clock hands that keep turning, and a
// box with four small pictures, locked by the clock-size lock. Once that
// lock has been solved and left, the box opens on the hammer.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/DrawerSet.h"
#include "ObjectLayer/ObjectLayer.h"

class RabbitDrawerLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int DRAWER_NUM = 4;

    static RabbitDrawerLayer* create();
    bool init() override;
    // Not run at creation: the box opens only when the lock above is popped.
    void loadLayer() override;
    void update(float dt) override;

    void setupButton(stage::Widget* button) { drawerSet.setupButton(button); }
    bool canOpen() const { return drawerSet.canOpen(); }
    void closeAll() { drawerSet.closeAll(); }

    // The box; BACK closes through ObjectLayer::close(fn).
    void open();
    using ObjectLayer::close;
    void close();
    // The box's pictures at the sizes set in the lock (the answer once open).
    void setScaleButtons();

private:
    DrawerSet drawerSet;
    stage::Widget* box = nullptr;
    stage::Widget* openBox = nullptr;
    stage::Widget* hammer = nullptr;
    stage::Node* leftHand = nullptr;
    stage::Node* rightHand = nullptr;
};
