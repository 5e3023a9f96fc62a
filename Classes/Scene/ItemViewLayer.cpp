/*
 * Builds one item close-up, animates it in and out, and keeps a register of the close-ups alive.
 * Constructor and destructor enter and strike the instance there and switch the item-view flag and
 * the ad panels; init() assembles layout, panel and item in between. close() looks up the item's
 * slot, sends the panel there and lets the last action remove the layer from its parent. The
 * register holds plain pointers and owns nothing, so an entry must not outlast its layer.
 */
#include "Scene/ItemViewLayer.h"

#include <algorithm>
#include <vector>

#include "Constants/Constants.h"
#include "Manager/AdManager.h"
#include "Manager/GameManager.h"
#include "Model/Item.h"
#include "Scene/BottleLayer.h"
#include "Scene/ClockLayer.h"
#include "stage/Action.h"
#include "stage/Engine.h"
#include "stage/Layout.h"
#include "stage/Log.h"
#include "stage/Widgets.h"

namespace {

// Close-ups alive now, oldest first. The item-view flag is up exactly while
// this is not empty: a close-up that opens in the frame its predecessor goes
// must not have its flag cleared by the old one's destructor.
std::vector<ItemViewLayer*>& live() {
    static std::vector<ItemViewLayer*> layers;
    return layers;
}

// Raised before use, so the first close-up gets 1 and 0 stays free as the bar's mark for none.
unsigned nextSerial = 0;

}  // namespace

ItemViewLayer::ItemViewLayer() : serial(++nextSerial) {
    live().push_back(this);
    GameManager::getInstance()->setItemViewLayerFlg(true);
    AdManager::getInstance()->hideAllPanelView();
}

ItemViewLayer::~ItemViewLayer() {
    auto& layers = live();
    // Has to come before the flag is set. With an old and a new close-up alive, one entry is left
    // and the flag stays up; with a single one the list is empty and the flag drops.
    layers.erase(std::remove(layers.begin(), layers.end(), this), layers.end());
    GameManager::getInstance()->setItemViewLayerFlg(!layers.empty());
    AdManager::getInstance()->showPanelView();
}

ItemViewLayer* ItemViewLayer::findLive(unsigned number) {
    for (auto* layer : live())
        if (layer->serial == number) return layer;
    return nullptr;
}

size_t ItemViewLayer::liveCount() { return live().size(); }

ItemViewLayer* ItemViewLayer::createWithItemType(ItemManager::ItemType type) {
    return stage::makeObject<ItemViewLayer>(type);
}

bool ItemViewLayer::init(ItemManager::ItemType type) {
    if (!BaseLayer::initWithColor(stage::Color4B(255, 0, 0, 0))) return false;
    itemType = type;
    GameManager::getInstance()->createTouchBlockLayer(0.3f);

    // The header with the inventory bar stays out of reach of this layer.
    const stage::Size window = stage::Engine::get().getWinSize();
    setPosition(0, 0);
    // A window 1136 high leaves 936 here; close() aims from this same height.
    setContentSize(stage::Size(window.width, window.height - 200));

    auto* layout = stage::LayoutLoader::load(Constants::ItemViewLayer::NAME);
    if (!layout) layout = stage::Node::create();
    panel = dynamic_cast<stage::ImageView*>(layout->getChildByName(Constants::ItemViewLayer::LAYER));
    // The item, the zoom and close() use the panel without a null check, so an empty one takes its
    // place when the layout lacks it.
    if (!panel) {
        stage::log("ItemViewLayer: \"%s\" がありません", Constants::ItemViewLayer::LAYER.c_str());
        panel = stage::ImageView::create();
        layout->addChild(panel);
    }
    auto* closeButton = dynamic_cast<stage::Widget*>(panel->getChildByName(Constants::ItemViewLayer::CLOSE));

    item = createItem(type);
    // Without its picture the item still shows, and takes taps, as a box.
    if (item->getContentSize() == stage::Size()) item->setContentSize(stage::Size(400, 400));
    const stage::Size panelSize = panel->getContentSize();
    item->setPosition(panelSize.width / 2, panelSize.height / 2);
    panel->addChild(item);

    panel->setScale(0.8f);
    panel->setOpacity(0);
    panel->runAction(stage::Spawn::create(
        stage::FadeIn::create(0.1f),
        stage::Sequence::create(stage::ScaleTo::create(0.1f, 1.05f), stage::ScaleTo::create(0.1f, 1.0f))));

    // The item is added later and would cover the button at an equal order.
    if (closeButton) closeButton->setLocalZOrder(item->getLocalZOrder() + 1);

    // A predecessor still flying home when this one opens shows the panels again from its
    // destructor. Its flight takes 0.2 s, so hiding is repeated after that time.
    runAction(stage::Sequence::create(stage::Delay::create(0.2f),
                                      stage::Call::create([] { AdManager::getInstance()->hideAllPanelView(); })));

    setWidgetEvent(closeButton, [this] { close(); });
    addChild(layout);
    return true;
}

stage::Widget* ItemViewLayer::createItem(ItemManager::ItemType type) {
    switch (type) {
        case ItemManager::CLOCK:
            // A null from the clock, or from the bottle below, leaves the switch and ends in the
            // plain picture.
            if (auto* clock = ClockLayer::createWithItemType(type)) return clock;
            break;
        case ItemManager::BOTTLE:
            if (auto* bottle = BottleLayer::createWithItemType(type)) return bottle;
            break;
        default:
            break;
    }
    return stage::ImageView::create(ItemManager::getInstance()->getItemFileName(type));
}

void ItemViewLayer::close() {
    // A second call would start another flight with another removal.
    if (closing) return;
    closing = true;
    GameManager::getInstance()->beginIgnoringInteractionEvents(0.2f);
    auto* items = ItemManager::getInstance();
    items->loadTexture();

    auto* itemLayer = dynamic_cast<ItemLayer*>(item);
    // A clock or bottle that is an ItemLayer reports its own current type, which decides the slot;
    // a plain picture fails the cast and the type given to init() counts.
    const ItemManager::ItemType shown = itemLayer ? itemLayer->getItemType() : itemType;
    // Read before the used item is removed at the end: an emptied slot no longer holds the item,
    // and the bar then answers (0, 0).
    const stage::Vec2 slot = items->getItemPosition(shown);

    panel->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    // With a layer height of 936 and a slot at x 100 the panel flies to (135, 1006), above this
    // layer and within the 200 kept for the header.
    const stage::Vec2 target(slot.x + 35, getContentSize().height + 70);
    auto remove = stage::Call::create([this] { removeFromParent(); });
    panel->runAction(stage::Spawn::create(stage::MoveTo::create(0.2f, target),
                                          stage::Sequence::create(stage::ScaleTo::create(0.2f, 0.f), remove)));

    // An item used up while its close-up was open leaves the bar now.
    if (items->getItem(itemType)->isUse()) items->removeItem(itemType);
}
