/*
 * Keeps the inventory bar, whose state lives in the buttons themselves: a button's tag is the item
 * type it holds, 0 for an empty slot, and its opacity tells whether it is selected. init collects
 * the slots, reads the item records and refills the bar from them. A first tap selects a slot, a
 * tap on the selected one opens the close-up, and with another item's close-up open it is swapped.
 * Item records and slots are changed together in addItem and removeItem, which also save.
 */
#include "Scene/ItemListLayer.h"

#include "Common/CsvData.h"
#include "Common/KestScene.h"
#include "Constants/Constants.h"
#include "Constants/CsvConstants.h"
#include "Manager/CsvManager.h"
#include "Manager/GameManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Scene/ItemViewLayer.h"
#include "Scene/MenuLayer.h"
#include "stage/Action.h"
#include "stage/Layout.h"
#include "stage/Log.h"
#include "stage/Widgets.h"

namespace {
// More than looks: showButton compares a slot's opacity with SELECTED to tell a first tap from a
// second, so other code must not give a slot 255 for display alone.
constexpr uint8_t SELECTED = 255;
constexpr uint8_t HELD = 64;
constexpr uint8_t REMOVED = 0;
}  // namespace

ItemListLayer::ItemListLayer() : itemCount(6) {}

ItemListLayer* ItemListLayer::create() { return stage::makeObject<ItemListLayer>(); }

bool ItemListLayer::init() {
    if (!BaseLayer::initWithColor(stage::Color4B(0, 0, 0, 0))) return false;
    auto* layout = stage::LayoutLoader::load(Constants::ItemListLayer::NAME);
    if (!layout) layout = stage::Node::create();
    auto* itemList = layout->getChildByName(Constants::ItemListLayer::ITEMLIST);
    if (!itemList) {
        stage::log("ItemListLayer: \"%s\" がありません", Constants::ItemListLayer::ITEMLIST.c_str());
        itemList = stage::ImageView::create();
        layout->addChild(itemList);
    }
    setContentSize(itemList->getContentSize());
    addChild(layout);

    for (int i = 0; i < itemCount; ++i) {
        auto* button = dynamic_cast<stage::Button*>(itemList->getChildByName(Constants::ItemListLayer::ITEM(i + 1)));
        if (!button) {
            // The slot loops rely on six buttons: stand in with an empty one.
            stage::log("ItemListLayer: \"%s\" がありません", Constants::ItemListLayer::ITEM(i + 1).c_str());
            button = stage::Button::create();
            button->setTag(0);
            button->setVisible(false);
            itemList->addChild(button);
        }
        auto* image = dynamic_cast<stage::ImageView*>(button->getChildByName(Constants::ItemListLayer::IMAGE));
        if (!image) {
            image = stage::ImageView::create();
            button->addChild(image);
        }
        button->setOpacity(HELD);
        // The two lists run in parallel: index i is the same slot in both, and the image is the
        // child of the button.
        itemButtons.push_back(button);
        itemImages.push_back(image);
    }

    menuButton = dynamic_cast<stage::Button*>(itemList->getChildByName(Constants::ItemListLayer::MENU));
    setWidgetEvent(menuButton, [this] { openMenu(); });

    // The order matters: setItems walks the list built here and puts items into the slots
    // collected above.
    setupItemObjects();
    setItems();
    return true;
}

void ItemListLayer::openMenu() {
    if (auto* menu = MenuLayer::create()) SceneManager::getInstance()->currentLayer->addChild(menu);
}

void ItemListLayer::setupItemObjects() {
    items.clear();
    auto* table = CsvManager::getInstance()->getCsvData(CsvConstants::FileName::ITEM);
    if (!table) return;
    for (const auto& id : table->getValues(CsvConstants::Keys::ID)) items.pushBack(Item::createWithId(id));
}

void ItemListLayer::setItems() {
    for (auto* item : items) {
        const int id = item->getItemId();
        // Bonus pieces never enter the bar.
        if (item->isGet() && !item->isUse() && id <= ItemManager::KEY_MOUSE) {
            stage::log("%d", id);
            // Passing false refills the bar quietly, without a close-up or a sound for each item
            // the player already has.
            addItem(static_cast<ItemManager::ItemType>(id), false);
        }
    }
}

// The listener is tied to the slot and not to an item. It reads the tag at the time of the tap, so
// it stays right when the slot is emptied or takes another item.
void ItemListLayer::setupItemBtn(int index) {
    auto* button = itemButtons[index];
    button->addTouchEventListener([this, index, button](stage::Ref*, stage::Widget::TouchEventType type) {
        if (button->getTag() == 0) return;
        // Lifting the finger away from the slot still counts as a tap.
        if (type == stage::Widget::TouchEventType::ENDED || type == stage::Widget::TouchEventType::CANCELED)
            showButton(index);
    });
}

// The bar remembers its close-up by serial number and looks it up on each use, so it holds no
// pointer that could outlive the view. One that is closing counts as not open.
ItemViewLayer* ItemListLayer::getOpenItemView() const {
    auto* view = ItemViewLayer::findLive(openItemView);
    return view && !view->isClosing() ? view : nullptr;
}

void ItemListLayer::showButton(int index) {
    auto* button = itemButtons[index];
    if (button->getOpacity() != SELECTED) {
        // Exactly one slot ends up selected. The others all go to HELD, including slots that
        // removeItem had set to REMOVED.
        for (int i = 0; i < itemCount; ++i) itemButtons[i]->setOpacity(i == index ? SELECTED : HELD);
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::YES_BTN, 0.5f);
        currentItemType = static_cast<ItemManager::ItemType>(button->getTag());
        return;
    }
    // From here on the slot was selected before this tap. With no close-up open, the item is
    // simply shown.
    if (!GameManager::getInstance()->isItemViewLayer()) {
        currentItemType = static_cast<ItemManager::ItemType>(button->getTag());
        showItemViewLayer(currentItemType);
        return;
    }
    // A close-up is open. Only the one this bar opened, still open, is
    // swapped for the selected item's; a bonus piece's close-up or one that
    // is already flying back is left alone.
    auto* view = getOpenItemView();
    if (!view || view->getItemType() == currentItemType) return;
    // The 0.5 second block outlasts the 0.2 second wait below, so no tap can come between closing
    // the old close-up and opening the new one.
    GameManager::getInstance()->createTouchBlockLayer(0.5f);
    view->close();
    auto openSelected = [this, index] {
        // The slot is read again when the wait is over, because its item may have been removed in
        // the meantime; an emptied slot opens nothing.
        auto* slot = itemButtons[index];
        if (slot->getTag() == 0) return;
        currentItemType = static_cast<ItemManager::ItemType>(slot->getTag());
        showItemViewLayer(currentItemType);
    };
    runAction(stage::Sequence::create(stage::Delay::create(0.2f), stage::Call::create(openSelected)));
}

void ItemListLayer::showItemViewLayer(ItemManager::ItemType type) {
    auto* root = SceneManager::getInstance()->currentLayer;
    if (!root) return;
    // A close-up still flying back goes before the next one comes in.
    if (auto* previous = ItemViewLayer::findLive(openItemView)) {
        // Only a close-up already on its way out is removed; one that is still open is left for
        // its own close().
        if (previous->isClosing()) previous->removeFromParent();
    }
    auto* view = ItemViewLayer::createWithItemType(type);
    if (!view) return;
    // Taken from the new view so that a later tap or showItemViewLayer can find it again.
    openItemView = view->getSerial();
    root->addChild(view);
}

// Marks the item as got, then gives it the first empty slot, if it is not in the bar yet. With
// `show` it also opens the close-up, unless one is open already.
void ItemListLayer::addItem(ItemManager::ItemType type, bool show) {
    // 0 is the tag of an empty slot, never an item.
    if (type == ItemManager::NONE) return;
    // Got and saved first, whether or not a slot takes it.
    auto* record = ItemManager::getInstance()->getItem(type);
    record->obtainItem();
    CsvManager::getInstance()->saveAll();

    // A slot anywhere in the bar may hold it already, also beyond an empty one.
    for (auto* button : itemButtons)
        if (button->getTag() == type) return;
    // The empty slot with the lowest index wins: tags 5, 0, 7, 0, 0, 0 give target 1, so gaps left
    // by removed items are filled first.
    int target = -1;
    for (int i = 0; i < itemCount && target < 0; ++i)
        if (itemButtons[i]->getTag() == 0) target = i;
    // With all slots taken the item gets no place in the bar, but it stays recorded as got.
    if (target < 0) return;

    auto* button = itemButtons[target];
    button->setTag(type);
    button->setOpacity(HELD);
    itemImages[target]->loadTexture(ItemManager::getInstance()->getItemFileName(type));

    if (show && !GameManager::getInstance()->isItemViewLayer()) {
        showItemViewLayer(type);
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::ITEM_GET, 1.0f);
    }
    setupItemBtn(target);
}

// Empties the slot that holds the item. With `markUsed` false the record stays unused, so setItems
// puts the item back when the bar is next built; with true it stays out.
void ItemListLayer::removeItem(ItemManager::ItemType type, bool markUsed) {
    if (type == ItemManager::NONE) return;
    for (int i = 0; i < itemCount; ++i) {
        auto* button = itemButtons[i];
        if (button->getTag() != type) continue;
        button->setOpacity(REMOVED);
        // Tag 0 frees the slot for addItem and makes its listener ignore taps, so the listener can
        // stay attached.
        button->setTag(0);
        itemImages[i]->loadTexture(Constants::ImageFileName::BLACK);
        // Inside the loop, so an item is marked used only if a slot held it.
        if (markUsed) {
            ItemManager::getInstance()->getItem(type)->use();
            CsvManager::getInstance()->saveAll();
        }
    }
    // An item that left the bar must not remain the current one.
    if (currentItemType == type) currentItemType = ItemManager::NONE;
}

void ItemListLayer::loadTexture() {
    for (int i = 0; i < itemCount; ++i) {
        // Asks for each file name anew, so a picture that has changed for the same item shows up
        // here. An empty name leaves the slot's picture as it is.
        const std::string file =
            ItemManager::getInstance()->getItemFileName(static_cast<ItemManager::ItemType>(itemButtons[i]->getTag()));
        if (!file.empty()) itemImages[i]->loadTexture(file);
    }
}

stage::Vec2 ItemListLayer::getItemPosition(ItemManager::ItemType type) const {
    if (type == ItemManager::NONE) return stage::Vec2();
    for (auto* button : itemButtons)
        if (button->getTag() == type) return button->getPosition();
    // A default vector stands for "not in the bar", the same answer that NONE gets above.
    return stage::Vec2();
}

// Counts filled slots by their tags, not items owned: tags 5, 0, 7, 0, 0, 0 give 2.
int ItemListLayer::getCurrentItemCount() const {
    int count = 0;
    for (auto* button : itemButtons)
        if (button->getTag() != 0) ++count;
    return count;
}
