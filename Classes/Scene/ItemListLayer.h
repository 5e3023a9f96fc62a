// The six-slot inventory bar in the game scene's header, with the button
// that opens the in-game menu. It is the only owner of what is held and
// selected; the item manager forwards every inventory operation to it.
// A slot's state lives on its button: the tag is the item id (0: empty), the
// opacity 255 marks the selected slot, 64 a held or fresh one, 0 a slot
// whose item was taken out.
#pragma once

#include <vector>

#include "Common/BaseLayer.h"
#include "Manager/ItemManager.h"
#include "Model/Item.h"

namespace stage {
class Button;
class ImageView;
}  // namespace stage

class ItemViewLayer;

class ItemListLayer : public BaseLayer {
public:
    static ItemListLayer* create();
    bool init() override;

    // Marks the item got and saves; puts it into the first free slot unless
    // a slot holds it already; with `show`, opens its close-up unless one is open.
    void addItem(ItemManager::ItemType type, bool show);
    // Empties every slot holding the item (marking it used and saving when
    // `markUsed`), and drops the selection if it was this item.
    void removeItem(ItemManager::ItemType type, bool markUsed);
    // Opens the item's close-up on the running root layer and remembers it.
    void showItemViewLayer(ItemManager::ItemType type);
    void loadTexture();
    // The slot holding the item, in the coordinates of "itemList"; (0, 0) when none.
    stage::Vec2 getItemPosition(ItemManager::ItemType type) const;
    int getCurrentItemCount() const;
    ItemManager::ItemType getCurrentItemType() const { return currentItemType; }

    // The close-up this bar opened last, while it is still open (not closing).
    ItemViewLayer* getOpenItemView() const;

private:
    template <class T, class... Args>
    friend T* stage::makeObject(Args&&... args);
    ItemListLayer();

    void setupItemObjects();
    void setItems();
    void setupItemBtn(int index);
    void showButton(int index);
    void openMenu();

    int itemCount;
    // Number of the close-up opened last (see ItemViewLayer::getSerial); 0: none.
    unsigned openItemView = 0;
    stage::Button* menuButton = nullptr;
    std::vector<stage::Button*> itemButtons;
    std::vector<stage::ImageView*> itemImages;
    stage::RefList<Item> items;
    ItemManager::ItemType currentItemType = ItemManager::NONE;
};
