/*
 * Shows the number of found bonus pieces as a picture and takes in each new piece. The count is
 * not stored: init and addGinger both ask getGingerCount, which reads the item records, so the
 * picture has to be loaded again after a record changes. addGinger writes and saves the piece
 * first, then updates counter, sound and close-up, and decides last whether the hunt is over.
 */
#include "Scene/BonusListLayer.h"

#include "Common/Common.h"
#include "Common/CsvData.h"
#include "Common/KestScene.h"
#include "Constants/Constants.h"
#include "Constants/CsvConstants.h"
#include "Manager/CsvManager.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "Scene/ItemViewLayer.h"
#include "stage/Action.h"
#include "stage/Layout.h"
#include "stage/Log.h"
#include "stage/Widgets.h"

namespace {
// Ids that count as bonus pieces; the table ships 1013 to 1020.
constexpr int FIRST_PIECE = 1013;
constexpr int LAST_PIECE = 1199;
}  // namespace

// addGinger tests the count for equality with this total, so it has to agree with the piece rows
// in the item table: 1013 to 1020 makes 8.
BonusListLayer::BonusListLayer() : pieceTotal(8) {}

BonusListLayer* BonusListLayer::create() { return stage::makeObject<BonusListLayer>(); }

bool BonusListLayer::init() {
    if (!BaseLayer::initWithColor(stage::Color4B(0, 0, 0, 0))) return false;
    auto* layout = stage::LayoutLoader::load(Constants::BonusListLayer::NAME);
    if (!layout) layout = stage::Node::create();
    auto* layer = layout->getChildByName(Constants::BonusListLayer::LAYER);
    if (!layer) {
        stage::log("BonusListLayer: \"%s\" がありません", Constants::BonusListLayer::LAYER.c_str());
        layer = stage::ImageView::create();
        layout->addChild(layer);
    }
    numberPicture = dynamic_cast<stage::ImageView*>(layer->getChildByName(Constants::BonusListLayer::LABEL));
    if (!numberPicture) {
        numberPicture = stage::ImageView::create();
        layer->addChild(numberPicture);
    }
    numberPicture->loadTexture(Constants::BonusListLayer::NUMBER(getGingerCount()));
    setContentSize(layer->getContentSize());
    addChild(layout);
    // The hunt opens with the first clear.
    setVisible(ProgressManager::getInstance()->getCondition(ProgressManager::CLEAR)->isComplate());
    return true;
}

int BonusListLayer::getGingerCount() {
    auto* table = CsvManager::getInstance()->getCsvData(CsvConstants::FileName::ITEM);
    if (!table) return 0;
    int count = 0;
    for (const auto& id : table->getValues(CsvConstants::Keys::ID)) {
        auto* item = Item::createWithId(id);
        const int n = item->getItemId();
        // Both ends of the range belong to it: 1013 and 1020 count once obtained, 1012 does not.
        if (n >= FIRST_PIECE && n <= LAST_PIECE && item->isGet()) ++count;
    }
    return count;
}

void BonusListLayer::addGinger(LocationType location) {
    auto* piece = ItemManager::getInstance()->getItem(static_cast<ItemManager::ItemType>(location));
    piece->obtainItem();
    // Used at once, so closing its close-up takes nothing out of the bar.
    piece->use();
    // Saved ahead of the early return below, so the piece is kept even when there is no root layer
    // to show it on.
    CsvManager::getInstance()->saveAll();

    // Counted after the piece is marked, so it is included: with seven held before, this gives 8.
    const int count = getGingerCount();
    numberPicture->loadTexture(Constants::BonusListLayer::NUMBER(count));
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::ITEM_GET, 1.0f);

    auto* root = SceneManager::getInstance()->currentLayer;
    if (!root) return;
    if (auto* view = ItemViewLayer::createWithItemType(static_cast<ItemManager::ItemType>(location)))
        root->addChild(view);

    if (count != pieceTotal) return;
    auto* game = GameManager::getInstance();
    game->createTouchBlockLayer(2.0f);
    game->beginIgnoringInteractionEvents(2.0f);
    SoundManager::getInstance()->stopMusic(2.0f);
    auto toClear = [] { SceneManager::getInstance()->sceneWithFade(SceneManager::CLEAR); };
    // The change starts after 1 second, inside the 2 seconds for which input is held off above.
    // The action runs on the root layer and captures nothing, so it does not depend on this
    // counter.
    root->runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create(toClear)));
}
