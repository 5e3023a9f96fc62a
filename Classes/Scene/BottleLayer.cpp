/*
 * Swaps two pictures of one item on every tap; the side showing is not stored but read back from
 * the loaded file's name, so both pictures must be loaded through loadTexture.
 */
#include "Scene/BottleLayer.h"

BottleLayer* BottleLayer::createWithItemType(ItemManager::ItemType type) {
    return stage::makeObject<BottleLayer>(type);
}

bool BottleLayer::init(ItemManager::ItemType type) {
    if (!ItemLayer::init(ItemManager::getInstance()->getItemFileName(type))) return false;
    itemType = type;
    setWidgetEvent(this, [this] { turn(); });
    return true;
}

void BottleLayer::turn() {
    const bool front = getFileName() == ItemManager::fileName::BOTTLE;
    loadTexture(front ? ItemManager::fileName::BOTTLE_EX : ItemManager::fileName::BOTTLE);
    // The bar always shows the front, whichever side is up here.
    ItemManager::getInstance()->loadTexture();
}
