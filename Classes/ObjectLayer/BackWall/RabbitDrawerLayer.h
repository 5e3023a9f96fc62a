// The rabbit's chest of drawers: four drawers that open one at a time (the
// second holds a playing card), two clock hands that keep turning, and a
// box with four small pictures, locked by the clock-size lock. Once that
// lock has been solved and left, the box opens on the hammer.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

// Drawers that open one at a time: a tap on a drawer button while another
// drawer is open only shuts it, and the card shows with the drawer tagged 1.
// Shared by the rabbit's chest and the TV stand's drawers.
class DrawerSet {
public:
    // Buttons are the children of `front` tagged 0 to count - 1, their
    // pictures "drawer1".. ; a tap on the card opens `cardPicture`.
    void setup(ObjectLayer* view, stage::Widget* front, int count, const std::string& cardPicture);
    void setupButton(stage::Widget* button);
    // No drawer is open.
    bool canOpen() const;
    // Shuts every drawer with the closing sound.
    void closeAll();

private:
    void tapButton(int tag);

    std::vector<stage::Widget*> drawers;
    stage::Widget* card = nullptr;
};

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
