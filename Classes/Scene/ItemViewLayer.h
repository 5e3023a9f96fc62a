// The item close-up: a panel that zooms in over the room area and shows one
// item large; on closing it flies back towards the item's slot in the
// inventory bar and shrinks away. The header stays free, so the bar and its
// menu button can still be used while it is open.
#pragma once

#include "Common/BaseLayer.h"
#include "Manager/ItemManager.h"

namespace stage {
class Button;
class ImageView;
class Widget;
}  // namespace stage

class ItemViewLayer : public BaseLayer {
public:
    static ItemViewLayer* createWithItemType(ItemManager::ItemType type);
    using BaseLayer::init;
    bool init(ItemManager::ItemType type);

    // Starts the flight back to the slot; the close-up removes itself when it
    // ends. Once closing, further calls do nothing.
    void close();
    bool isClosing() const { return closing; }
    ItemManager::ItemType getItemType() const { return itemType; }
    // The clock, the bottle, or a plain picture of the item.
    stage::Widget* createItem(ItemManager::ItemType type);

    // Every close-up has a number of its own, so the bar can tell whether the
    // one it opened is still there without holding it (holding it would keep
    // the item-view flag up after it went).
    unsigned getSerial() const { return serial; }
    // The live close-up with this number; null once it has gone.
    static ItemViewLayer* findLive(unsigned serial);
    static size_t liveCount();

private:
    template <class T, class... Args>
    friend T* stage::makeObject(Args&&... args);
    ItemViewLayer();
    ~ItemViewLayer() override;

    ItemManager::ItemType itemType = ItemManager::NONE;
    stage::Widget* item = nullptr;
    stage::ImageView* panel = nullptr;
    unsigned serial = 0;
    bool closing = false;
};
