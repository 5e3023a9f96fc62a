// The TV stand's drawer, close up: two drawers side by side that open one at
// a time; the second holds a playing card that opens as a picture.
#pragma once

#include <string>

#include "ObjectLayer/BackWall/RabbitDrawerLayer.h"
#include "ObjectLayer/ObjectLayer.h"

class HorizontalDrawerLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int DRAWER_NUM = 2;

    static HorizontalDrawerLayer* create();
    bool init() override;

    void setupButton(stage::Widget* button) { drawerSet.setupButton(button); }
    bool canOpen() const { return drawerSet.canOpen(); }
    void closeAll() { drawerSet.closeAll(); }

private:
    DrawerSet drawerSet;
};
