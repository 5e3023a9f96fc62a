#include "ObjectLayer/RightWall/PartyRoomViewLayer.h"

const std::string PartyRoomViewLayer::LAYER_NAME = "PartyRoomViewLayer.csb";

PartyRoomViewLayer* PartyRoomViewLayer::create() { return stage::makeObject<PartyRoomViewLayer>(); }

bool PartyRoomViewLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
