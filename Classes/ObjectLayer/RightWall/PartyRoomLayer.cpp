#include "ObjectLayer/RightWall/PartyRoomLayer.h"

const std::string PartyRoomLayer::LAYER_NAME = "PartyRoomLayer.csb";

PartyRoomLayer* PartyRoomLayer::create() { return stage::makeObject<PartyRoomLayer>(); }

bool PartyRoomLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
