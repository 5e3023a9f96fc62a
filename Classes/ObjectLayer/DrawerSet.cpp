/*
 * Keeps a chest to one open drawer at a time by reading the pictures' own visibility, with no
 * separate flag. `setup` collects the pictures and wires the taps; a tap on a button reaches
 * `tapButton`, which asks `canOpen` and then either shuts everything or shows one drawer. The
 * callbacks hold `this`, so the set must stay at its address for as long as those widgets can be
 * tapped.
 */
#include "ObjectLayer/DrawerSet.h"

#include "Common/Common.h"
#include "Constants/ObjectConstants.h"
#include "Manager/SoundManager.h"

namespace Name = ObjectConstants::ObjectName;

void DrawerSet::setup(ObjectLayer* view, stage::Widget* front, int count, int cardDrawerTag, const std::string& cardPicture) {
    if (!front) return;
    cardDrawer = cardDrawerTag;
    for (int t = 0; t < count; ++t) {
        setupButton(dynamic_cast<stage::Widget*>(front->getChildByTag(t)));
        // A missing picture is stored as null so that the index still equals the button's tag: tag
        // 2 goes with the picture numbered 3.
        drawers.push_back(dynamic_cast<stage::Widget*>(front->getChildByName(Name::DRAWER + Kest::Common::to_string(t + 1))));
    }
    card = dynamic_cast<stage::Widget*>(front->getChildByName(Name::TRUMP));
    BaseLayer::setWidgetEvent(card, [view, cardPicture] {
        if (auto* picture = view->createDummyObjectLayer(cardPicture)) view->addChild(picture);
    });
    // The background shuts whatever is open.
    BaseLayer::setWidgetEvent(front, [this] {
        // With nothing open, going on would only play the closing sound.
        if (canOpen()) return;
        closeAll();
        if (card) card->setVisible(false);
    });
}

void DrawerSet::setupButton(stage::Widget* button) {
    if (!button) return;
    const int tag = button->getTag();
    BaseLayer::setWidgetEvent(button, [this, tag] { tapButton(tag); });
}

void DrawerSet::tapButton(int tag) {
    if (!canOpen()) {
        closeAll();
        if (card) card->setVisible(false);
        return;
    }
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::DRAWER_OPEN, 0.4f);
    if (tag >= 0 && tag < static_cast<int>(drawers.size()) && drawers[tag]) drawers[tag]->setVisible(true);
    if (card) card->setVisible(tag == cardDrawer);
}

bool DrawerSet::canOpen() const {
    for (auto* drawer : drawers)
        if (drawer && drawer->isVisible()) return false;
    return true;
}

void DrawerSet::closeAll() {
    for (auto* drawer : drawers)
        if (drawer) drawer->setVisible(false);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_CLOSE_LIGHT, 1.0f);
}
