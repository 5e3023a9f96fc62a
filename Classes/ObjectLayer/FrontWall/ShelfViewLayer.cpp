/*
 * Shows the shelf's three puzzles in small and opens the close-up of each. The cards and the shelf
 * position come from statics of ShelfTrumpLayer and ShelfLayer, so `loadLayer` only has to draw
 * them again after a close-up has changed them. `soundVolume` doubles as the sign that this view
 * is on top: an entry sets it to 0 and `loadLayer` restores it.
 */
#include "ObjectLayer/FrontWall/ShelfViewLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/FrontWall/ShelfInputLayer.h"
#include "ObjectLayer/FrontWall/ShelfLayer.h"
#include "ObjectLayer/FrontWall/ShelfTrumpLayer.h"

namespace Name = ObjectConstants::ObjectName;

const std::string ShelfViewLayer::LAYER_NAME = "ShelfViewLayer.csb";

ShelfViewLayer* ShelfViewLayer::create() { return stage::makeObject<ShelfViewLayer>(); }

bool ShelfViewLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    trump = findWidget(Name::TRUMP);
    shelf = findWidget(Name::SHELF);
    input = findWidget(Name::INPUT);
    openDrawer = findWidget(Name::OPEN);
    sword = findWidget(Name::SWORD);
    bonus = findWidget(Name::BONUS);
    setupEntry(trump, [] { return ShelfTrumpLayer::create(); });
    setupEntry(shelf, [] { return ShelfLayer::create(); });
    setupEntry(input, [] { return ShelfInputLayer::create(); });
    // Collected before `loadLayer`, which draws the shelf position on these nodes.
    shelves = ShelfLayer::findShelves(points.at(0));
    loadLayer();
    show();
    scheduleUpdate();
    return true;
}

void ShelfViewLayer::setupEntry(stage::Widget* entry, std::function<ObjectLayer*()> make) {
    setWidgetEvent(entry, [this, make] {
        if (auto* view = make()) addChild(view);
        // Zero also stops the turns in `update`, so this view leaves the shared position alone
        // while the revolving shelf's close-up changes it.
        soundVolume = 0;
    });
}

void ShelfViewLayer::loadLayer() {
    soundVolume = SOUND_VOLUME;
    auto* progress = ProgressManager::getInstance();
    auto* items = ItemManager::getInstance();
    const bool dialsSolved = progress->getCondition(ProgressManager::LETTER_DIALS)->isComplate();
    if (openDrawer) openDrawer->setVisible(dialsSolved);
    if (sword) sword->setVisible(dialsSolved && !items->getItem(ItemManager::SWORD_BLUE)->isGet());
    if (bonus)
        bonus->setVisible(progress->getCondition(ProgressManager::CLEAR)->isComplate() &&
                          !items->getItem(ItemManager::BONUS_1)->isGet());
    ShelfTrumpLayer::showTrumps(points.at(0));
    ShelfLayer::showShelf(shelves);
    // The shelf then stands still for a full SPEED frames after each redraw.
    elapsed = 0;
}

void ShelfViewLayer::update(float) {
    // Counted in frames. Under a close-up the volume is 0 and the counter
    // runs on past SPEED, so only the next redraw starts it again.
    elapsed += 1;
    if (elapsed != ShelfLayer::SPEED || soundVolume == 0) return;
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::DRAWER_OPEN, soundVolume);
    // The other positions are equally likely here; the lean towards the coin belongs to
    // ShelfLayer's own draw.
    ShelfLayer::turnTo(ShelfLayer::drawOtherIndex(), shelves);
    elapsed = 0;
}
