/*
 * Puts the tea-party table on screen and works out which pictures show from the used items and the
 * CLEAR condition. init() finds the widgets and wires the taps, each of which adds a hat picture,
 * the tea cup or the teapot as a child on top. loadLayer() keeps no state of its own, so it may
 * run any number of times and gives the same table for the same progress.
 */
#include "ObjectLayer/RightWall/PartyRoomLayer.h"

#include "Constants/Constants.h"
#include "Constants/ObjectConstants.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/RightWall/TeaCupLayer.h"
#include "ObjectLayer/RightWall/TeapotLayer.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

namespace {
using RoomState::used;
using RoomState::setShown;
}  // namespace

const std::string PartyRoomLayer::LAYER_NAME = "PartyRoomLayer.csb";

PartyRoomLayer* PartyRoomLayer::create() { return stage::makeObject<PartyRoomLayer>(); }

bool PartyRoomLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    secondSword = findWidget(Name::SWORD + "2");
    firstSword = findWidget(Name::SWORD + "1");
    thirdSword = findWidget(Name::SWORD + "3");
    mouse = findWidget(Name::MOUSE);
    teaCup = findWidget(Name::TEA_CUP);
    teapot = findWidget(Name::TEAPOT);
    green = findWidget(Name::GREEN);
    yellow = findWidget(Name::YELLOW);
    key = findWidget(Name::KEY);
    rabbit = findWidget(Name::RABBIT);
    lid = findWidget(Name::LID);

    // The green figure holds the blue hat.
    if (green) setWidgetEvent(green, [this] { addChild(createDummyObjectLayer(Constants::Expansions::HAT_BLUE)); });
    if (yellow)
        setWidgetEvent(yellow, [this] { addChild(createDummyObjectLayer(Constants::Expansions::HAT_YELLOW)); });
    if (teaCup) setWidgetEvent(teaCup, [this] { addChild(TeaCupLayer::create()); });
    if (teapot) setWidgetEvent(teapot, [this] { addChild(TeapotLayer::create()); });
    // Has to follow the lookups above, because it works on the pointers they fill.
    loadLayer();
    show();
    return true;
}

void PartyRoomLayer::loadLayer() {
    setShown(firstSword, used(ItemManager::SWORD_BLUE));
    setShown(secondSword, used(ItemManager::SWORD_YELLOW));
    setShown(thirdSword, used(ItemManager::SWORD_RED));
    // With blue and yellow used but red still out this is false, so the mouse and the key stay
    // hidden and the lid stays on.
    const bool mouseIn =
        used(ItemManager::SWORD_BLUE) && used(ItemManager::SWORD_YELLOW) && used(ItemManager::SWORD_RED);
    const bool cleared = RoomState::done(ProgressManager::CLEAR);
    setShown(mouse, mouseIn);
    setShown(key, mouseIn && !RoomState::got(ItemManager::KEY_MOUSE));
    setShown(green, !cleared);
    setShown(yellow, !cleared);
    setShown(rabbit, !cleared);
    // The lid is off only between the third sword and the first clear. After the clear it is back,
    // although the mouse stays visible.
    setShown(lid, !mouseIn || cleared);
}
