// The chest of four drawers beside the big rabbit. One drawer opens at a
// time; any further tap on a drawer, or on the background, shuts it. The
// third drawer holds a playing card that can be looked at closely.
#pragma once

#include <string>

#include "ObjectLayer/DrawerSet.h"
#include "ObjectLayer/ObjectLayer.h"

class DrawerLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int DRAWER_NUM = 4;

    static DrawerLayer* create();
    bool init() override;
    // Nothing to redraw: which drawer is open is forgotten with the view.
    void loadLayer() override;

    void setupButton(stage::Widget* button) { drawerSet.setupButton(button); }
    bool canOpen() const { return drawerSet.canOpen(); }
    void closeAll() { drawerSet.closeAll(); }

private:
    DrawerSet drawerSet;
};
