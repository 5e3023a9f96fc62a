#include "ObjectLayer/BackWall/RabbitRoomLayer.h"

#include <functional>

#include "Constants/ObjectConstants.h"
#include "Manager/ItemManager.h"
#include "Model/Item.h"
#include "ObjectLayer/BackWall/CarrotBoxLayer.h"
#include "ObjectLayer/BackWall/RabbitChairLayer.h"
#include "ObjectLayer/BackWall/RabbitDrawerLayer.h"
#include "ObjectLayer/BackWall/TvLayer.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string RabbitRoomLayer::LAYER_NAME = "RabbitRoomLayer.csb";

RabbitRoomLayer* RabbitRoomLayer::create() { return stage::makeObject<RabbitRoomLayer>(); }

bool RabbitRoomLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    rabbit = findWidget(Name::RABBIT);
    // The rabbit sits on the chair: it takes the touches on itself, with no
    // tap of its own, so they don't open the chair beneath.
    if (rabbit) rabbit->setTouchEnabled(true);
    const std::pair<std::string, std::function<ObjectLayer*()>> furniture[] = {
        {Name::CHAIR, [] { return RabbitChairLayer::create(); }},
        {Name::DRAWER, [] { return RabbitDrawerLayer::create(); }},
        {Name::TV, [] { return TvLayer::create(); }},
        {Name::BOX, [] { return CarrotBoxLayer::create(); }},
    };
    for (const auto& [name, make] : furniture)
        setWidgetEvent(findWidget(name), [this, make = make] {
            if (auto* next = make()) addChild(next);
        });
    loadLayer();
    show();
    return true;
}

void RabbitRoomLayer::loadLayer() {
    // The rabbit has gone to the carrot on the book table.
    if (rabbit) rabbit->setVisible(!RoomState::used(ItemManager::CARROT));
}
