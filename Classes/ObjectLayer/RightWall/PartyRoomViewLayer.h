// The party room view close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class PartyRoomViewLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static PartyRoomViewLayer* create();
    bool init() override;
};
