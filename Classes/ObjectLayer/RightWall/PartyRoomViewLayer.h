// The party venue seen from the forest road; its entrance leads to the
// tea-party table. The rabbit waits outside until the first clear.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class PartyRoomViewLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static PartyRoomViewLayer* create();
    bool init() override;
};
