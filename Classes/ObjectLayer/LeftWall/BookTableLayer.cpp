/*
 * Runs the table close-up, where tapping one widget with the carrot selected lays the carrot down.
 * putCarrot spends the item and fades the picture in, while loadLayer redraws it from RoomState's
 * record of the item's use. The rabbit and the empty scene come from BookLayer::showVisitors, so
 * this view and the book follow the same rule.
 */
#include "ObjectLayer/LeftWall/BookTableLayer.h"

#include "Constants/Constants.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/SoundManager.h"
#include "Model/Item.h"
#include "ObjectLayer/BackWall/ArtInputLayer.h"
#include "ObjectLayer/LeftWall/BookLayer.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string BookTableLayer::LAYER_NAME = "BookTableLayer.csb";

BookTableLayer* BookTableLayer::create() { return stage::makeObject<BookTableLayer>(); }

bool BookTableLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    carrot = findWidget(Name::CARROT);
    rabbit = findWidget(Name::RABBIT);
    trump = findWidget(Name::TRUMP);
    obj = findWidget(Name::OBJ);
    empty = findWidget(Name::EMPTY);
    setWidgetEvent(trump, [this] {
        if (auto* view = createDummyObjectLayer(Constants::Expansions::TRUMP_9)) addChild(view);
    });
    setWidgetEvent(obj, [this] { putCarrot(); });
    loadLayer();
    show();
    return true;
}

void BookTableLayer::putCarrot() {
    auto* items = ItemManager::getInstance();
    // A tap with another item selected, or with none, changes nothing.
    if (items->getCurrentItemType() != ItemManager::CARROT) return;
    items->removeItem(ItemManager::CARROT);
    // Input is held for 1.5 s, which outlasts the carrot's 1 s fade.
    GameManager::getInstance()->beginIgnoringInteractionEvents(1.5f);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::GREATE, 1.0f, 1.0f);
    if (carrot) carrot->runAction(stage::FadeIn::create(1.0f));
    // A code dialled before the carrot was here must be dialled again.
    if (ArtInputLayer::currentPasswords == ArtInputLayer::CORRECT_PASSWORDS)
        ArtInputLayer::currentPasswords = ArtInputLayer::DEFAULT_PASSWORDS;
}

void BookTableLayer::loadLayer() {
    // Hidden through opacity, not visibility: FadeIn in putCarrot raises opacity alone, so a
    // carrot made invisible here would stay unseen after being placed.
    if (carrot) carrot->setOpacity(RoomState::used(ItemManager::CARROT) ? 255 : 0);
    BookLayer::showVisitors(rabbit, empty);
}
