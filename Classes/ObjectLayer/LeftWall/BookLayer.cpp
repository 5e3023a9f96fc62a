/*
 * Builds the book view from its layout and wires three widgets to open further views as children
 * of the book. init looks the widgets up first, because loadLayer sets visibility through those
 * stored pointers. No state is kept here: loadLayer derives the picture from the item and progress
 * records, so it can run again after they change.
 */
#include "ObjectLayer/LeftWall/BookLayer.h"

#include "Constants/Constants.h"
#include "Constants/ObjectConstants.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/LeftWall/BookPageLayer.h"
#include "ObjectLayer/LeftWall/BookTableLayer.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string BookLayer::LAYER_NAME = "BookLayer.csb";

namespace {
using RoomState::done;
}  // namespace

// Skips null nodes. Before either condition is done both stay hidden; RABBIT_LEFT shows the
// rabbit, and CLEAR swaps it for the empty scene even while RABBIT_LEFT is still done.
void BookLayer::showVisitors(stage::Node* rabbit, stage::Node* empty) {
    const bool cleared = done(ProgressManager::CLEAR);
    if (rabbit) rabbit->setVisible(done(ProgressManager::RABBIT_LEFT) && !cleared);
    if (empty) empty->setVisible(cleared);
}

BookLayer* BookLayer::create() { return stage::makeObject<BookLayer>(); }

bool BookLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    left = findWidget(Name::LEFT);
    right = findWidget(Name::RIGHT);
    carrot = findWidget(Name::CARROT);
    rabbit = findWidget(Name::RABBIT);
    table = findWidget(Name::TABLE);
    empty = findWidget(Name::EMPTY);
    setWidgetEvent(left, [this] {
        if (auto* view = createDummyObjectLayer(Constants::Expansions::PAGE_LEFT, left)) addChild(view);
    });
    setWidgetEvent(right, [this] {
        if (auto* view = BookPageLayer::create()) addChild(view);
    });
    setWidgetEvent(table, [this] {
        if (auto* view = BookTableLayer::create()) addChild(view);
    });
    loadLayer();
    show();
    return true;
}

void BookLayer::loadLayer() {
    if (carrot) carrot->setVisible(RoomState::used(ItemManager::CARROT));
    showVisitors(rabbit, empty);
}
