#include "ObjectLayer/RightWall/DrawerLayer.h"

#include "Common/Common.h"
#include "Constants/Constants.h"
#include "Constants/ObjectConstants.h"
#include "Manager/SoundManager.h"

namespace Name = ObjectConstants::ObjectName;

const std::string DrawerLayer::LAYER_NAME = "DrawerLayer.csb";

namespace {
// The drawer the card lies in.
constexpr size_t CARD_DRAWER = 2;
}  // namespace

DrawerLayer* DrawerLayer::create() { return stage::makeObject<DrawerLayer>(); }

bool DrawerLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    auto* front = points.at(0);
    for (int t = 0; t < DRAWER_NUM; ++t) {
        setupButton(dynamic_cast<stage::Widget*>(front->getChildByTag(t)));
        drawers.push_back(findWidget(Name::DRAWER + Kest::Common::to_string(t + 1)));
    }
    card = findWidget(Name::TRUMP);
    setWidgetEvent(card, [this] {
        if (auto* picture = createDummyObjectLayer(Constants::Expansions::TRUMP_7)) addChild(picture);
    });
    setWidgetEvent(front, [this] {
        if (!canOpen()) shut();
    });
    // Everything starts as the layout has it: shut, the card hidden.
    show();
    return true;
}

void DrawerLayer::loadLayer() {}

void DrawerLayer::setupButton(stage::Widget* button) {
    if (!button) return;
    buttons.push_back(button);
    // The front with tag t works drawer t.
    const size_t index = static_cast<size_t>(button->getTag());
    setWidgetEvent(button, [this, index] {
        if (!canOpen()) {
            shut();
            return;
        }
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::DRAWER_OPEN, 0.4f);
        if (index < drawers.size() && drawers[index]) drawers[index]->setVisible(true);
        if (card) card->setVisible(index == CARD_DRAWER);
    });
}

bool DrawerLayer::canOpen() const {
    for (auto* drawer : drawers)
        if (drawer && drawer->isVisible()) return false;
    return true;
}

void DrawerLayer::closeAll() {
    for (auto* drawer : drawers)
        if (drawer) drawer->setVisible(false);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_CLOSE_LIGHT, 1.0f);
}

void DrawerLayer::shut() {
    closeAll();
    if (card) card->setVisible(false);
}
