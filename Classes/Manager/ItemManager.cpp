/*
 * Holds the item records and passes inventory requests on to the game scene's bar. getInstance
 * loads the records from the item table on first use, while instance returns the bare object
 * without loading. The methods that add, remove or query look the bar up on each call; without a
 * game scene they change nothing and answer NONE, 0 or a default position.
 */
#include "Manager/ItemManager.h"

#include "Common/Common.h"
#include "Common/CsvData.h"
#include "Constants/CsvConstants.h"
#include "Manager/CsvManager.h"
#include "Manager/SceneManager.h"
#include "Model/Item.h"
#include "Scene/GameScene.h"
#include "Scene/ItemListLayer.h"

ItemManager* ItemManager::instance() {
    static ItemManager* manager = new ItemManager();
    return manager;
}

ItemManager* ItemManager::getInstance() {
    auto* manager = instance();
    if (!manager->loaded) manager->loadItems();
    return manager;
}

void ItemManager::loadItems() {
    // Set before the table is read, so a missing table is not tried again: the list stays empty
    // until resetForTests, and getItem creates what it is asked for.
    loaded = true;
    items.clear();
    auto* table = CsvManager::getInstance()->getCsvData(CsvConstants::FileName::ITEM);
    if (!table) return;
    for (const auto& id : table->getValues(CsvConstants::Keys::ID)) items.pushBack(Item::createWithId(id));
}

Item* ItemManager::getItem(ItemType type) {
    const std::string id = Kest::Common::to_string(type);
    // The table runs 1001 upwards without gaps, so the index is the quick way;
    // a short or reordered table falls back to a search.
    const long index = static_cast<long>(type) - COIN1;
    // With the table starting at 1001, type 1003 gives index 2. The range test covers types below
    // COIN1 and short tables; comparing the id catches a reordered one.
    if (index >= 0 && index < static_cast<long>(items.size()) && items.at(index)->getId() == id) {
        return items.at(index);
    }
    for (auto* item : items) {
        if (item->getId() == id) return item;
    }
    // The new item is not added to items, so the next request for this type searches and creates
    // again.
    return Item::createWithId(id);
}

std::string ItemManager::getItemFileName(ItemType type) const {
    switch (type) {
        case NONE:
            return "";
        case COIN1:
            return fileName::COIN1;
        case COIN2:
            return fileName::COIN2;
        case CLOCK:
            return fileName::CLOCK1;
        case CARROT:
            return fileName::CARROT;
        case BOTTLE:
            return fileName::BOTTLE;
        case HAMMER:
            return fileName::HAMMER;
        case DRIVER:
            return fileName::DRIVER;
        case SWORD_BLUE:
            return fileName::SWORD_BLEU;
        case SWORD_YELLOW:
            return fileName::SWORD_YELLOW;
        case SWORD_RED:
            return fileName::SWORD_RED;
        case KEY_RABBIT:
            return fileName::KEY_RABBIT;
        case KEY_MOUSE:
            return fileName::KEY_MOUSE;
        default:
            // Types without a case of their own share the bonus picture, so a new item shows that
            // until it gets a case here.
            return fileName::BONUS;
    }
}

ItemListLayer* ItemManager::bar() {
    auto* scene = SceneManager::getInstance()->getGameScene();
    return scene ? scene->getItemListLayer() : nullptr;
}

void ItemManager::addItem(ItemType type) {
    if (auto* inventory = bar()) inventory->addItem(type, true);
}

void ItemManager::removeItem(ItemType type) {
    if (auto* inventory = bar()) inventory->removeItem(type, true);
}

ItemManager::ItemType ItemManager::getCurrentItemType() {
    auto* inventory = bar();
    return inventory ? inventory->getCurrentItemType() : NONE;
}

int ItemManager::getCurrentItemCount() {
    auto* inventory = bar();
    return inventory ? inventory->getCurrentItemCount() : 0;
}

stage::Vec2 ItemManager::getItemPosition(ItemType type) {
    auto* inventory = bar();
    return inventory ? inventory->getItemPosition(type) : stage::Vec2();
}

void ItemManager::loadTexture() {
    if (auto* inventory = bar()) inventory->loadTexture();
}

void ItemManager::resetForTests() {
    // Uses instance, as getInstance could load the table just to drop it again.
    auto* manager = instance();
    manager->items.clear();
    // Makes the next getInstance rebuild the items. The table itself comes from CsvManager's cache
    // unless that is reset too.
    manager->loaded = false;
}
