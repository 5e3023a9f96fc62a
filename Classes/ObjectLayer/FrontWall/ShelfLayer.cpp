#include "ObjectLayer/FrontWall/ShelfLayer.h"

#include "Common/Common.h"
#include "Constants/ObjectConstants.h"
#include "Manager/ItemManager.h"
#include "Manager/SoundManager.h"
#include "Model/Item.h"
#include "stage/Random.h"
#include "ObjectLayer/RoomState.h"

const std::string ShelfLayer::LAYER_NAME = "ShelfLayer.csb";
int ShelfLayer::currentIndex = 0;

namespace {
bool coinTaken() { return RoomState::got(ItemManager::COIN1); }
int drawPosition() { return static_cast<int>(stage::random32() % ShelfLayer::SHELF_NUM); }
}  // namespace

ShelfLayer* ShelfLayer::create() { return stage::makeObject<ShelfLayer>(); }

bool ShelfLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    shelves = findShelves(points.at(0));
    showShelf(shelves);
    coin = findWidget(ObjectConstants::ObjectName::COIN);
    setItemEvent(ItemManager::COIN1, coin);
    showCoin();
    scheduleUpdate();
    loadLayer();
    show();
    return true;
}

void ShelfLayer::loadLayer() {
    // Half a period in: the first change comes 50 frames after opening.
    elapsed = SPEED / 2;
}

void ShelfLayer::update(float) {
    elapsed += 1;
    if (elapsed != SPEED) return;
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::DRAWER_OPEN, 0.5f);
    turnTo(drawIndexTowardsCoin(), shelves);
    elapsed = 0;
    showCoin();
}

void ShelfLayer::showCoin() {
    if (coin) coin->setVisible(!coinTaken() && currentIndex == COIN_INDEX);
}

int ShelfLayer::drawIndexTowardsCoin() {
    int index = drawPosition();
    // Only a draw that repeats the position on show is drawn again, and
    // that redraw lands on the coin one time in five while it is there; on
    // the coin's own position the loop simply goes on.
    while (index == currentIndex) {
        index = drawPosition();
        if (!coinTaken() && stage::random32() % 5 == 0) index = COIN_INDEX;
    }
    return index;
}

std::vector<stage::Node*> ShelfLayer::findShelves(stage::Node* parent) {
    std::vector<stage::Node*> found;
    for (int i = 0; i < SHELF_NUM; ++i)
        found.push_back(parent ? parent->getChildByName(ObjectConstants::ObjectName::SHELF +
                                                        Kest::Common::to_string(i + 1))
                               : nullptr);
    return found;
}

void ShelfLayer::showShelf(const std::vector<stage::Node*>& pictures) {
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i]) pictures[i]->setVisible(static_cast<int>(i) == currentIndex);
}

int ShelfLayer::drawOtherIndex() {
    int index = drawPosition();
    while (index == currentIndex) index = drawPosition();
    return index;
}

void ShelfLayer::turnTo(int index, const std::vector<stage::Node*>& pictures) {
    currentIndex = index;
    showShelf(pictures);
}
