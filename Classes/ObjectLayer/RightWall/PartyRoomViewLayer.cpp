/*
 * Shows the venue from outside and, on a tap on the entrance, adds the table view as a child on
 * top.
 */
#include "ObjectLayer/RightWall/PartyRoomViewLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/ProgressManager.h"
#include "Model/Condition.h"
#include "ObjectLayer/RightWall/PartyRoomLayer.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string PartyRoomViewLayer::LAYER_NAME = "PartyRoomViewLayer.csb";

PartyRoomViewLayer* PartyRoomViewLayer::create() { return stage::makeObject<PartyRoomViewLayer>(); }

bool PartyRoomViewLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    if (auto* entrance = findWidget(Name::OBJ))
        setWidgetEvent(entrance, [this] { addChild(PartyRoomLayer::create()); });
    // Settled here and not in a redraw, so a view that is already open keeps the rabbit as it was
    // when the view was built.
    if (auto* rabbit = findWidget(Name::RABBIT))
        rabbit->setVisible(!RoomState::done(ProgressManager::CLEAR));
    loadLayer();
    show();
    return true;
}
