// The party room close-up. A plain close-up until the view is built.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class PartyRoomLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static PartyRoomLayer* create();
    bool init() override;
};
