/*
 * Runs the books, the coin and the case picture on the table. Taps change what shows at once,
 * while lasting changes go into conditions and item flags, from which `loadLayer` works out the
 * coin, the sparkle, the case and the bonus whenever it runs. Which book is open is not kept: it
 * lives only in the visibility of the book pictures. The fourth book links the two, since its tap
 * also starts the coin's fall.
 */
#include "ObjectLayer/BackWall/RoundTableLayer.h"

#include "Common/Common.h"
#include "Constants/Constants.h"
#include "Constants/ObjectConstants.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/BackWall/CarrotLayer.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string RoundTableLayer::LAYER_NAME = "RoundTableLayer.csb";

namespace {
using RoomState::got;
using RoomState::used;
using RoomState::done;
using RoomState::setShown;
// The book that holds the coin.
constexpr int COIN_BOOK = 3;

}  // namespace

RoundTableLayer* RoundTableLayer::create() { return stage::makeObject<RoundTableLayer>(); }

bool RoundTableLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    auto* front = points.at(0);
    carrot = findWidget(Name::CARROT);
    brokenCase = findWidget(Name::BREAK);
    table = findWidget(Name::TABLE);
    hat = findWidget(Name::HAT);
    coin = findWidget(Name::COIN);
    bonus = findWidget(Name::BONUS);
    particle = dynamic_cast<stage::ParticleSystem*>(front->getChildByName(Name::PARTICLE));
    if (particle) {
        // Shown and hidden with the coin for the view's whole life: an
        // endless emission never finishes, so it never removes itself.
        particle->setDuration(-1.f);
        particle->setAutoRemoveOnFinish(true);
    }
    setItemEvent(ItemManager::COIN2, coin);
    setWidgetEvent(table, [this] {
        if (auto* glassCase = CarrotLayer::create()) addChild(glassCase);
    });
    setWidgetEvent(hat, [this] {
        if (auto* picture = createDummyObjectLayer(Constants::Expansions::HAT_GREEN, hat)) addChild(picture);
    });
    for (int i = 0; i < BOOK_NUM; ++i) {
        // Book pictures are named from 1 but their buttons are tagged from 0: button 0 opens the
        // picture numbered 1.
        books.push_back(front->getChildByName(Name::BOOK + Kest::Common::to_string(i + 1)));
        setupBook(i);
    }
    loadLayer();
    show();
    return true;
}

void RoundTableLayer::setupBook(int index) {
    auto* button = dynamic_cast<stage::Widget*>(points.at(0)->getChildByTag(index));
    setWidgetEvent(button, [this, index] {
        // Read before the loop, which changes the visibility. With book 0 open, a tap on 0 leaves
        // every book shut, while a tap on 2 shuts 0 and opens 2.
        const bool wasOpen = books[index] && books[index]->isVisible();
        for (int j = 0; j < BOOK_NUM; ++j) setShown(books[j], j == index && !wasOpen);
        // Index 3 is the fourth book. The condition lets the coin fall only once.
        if (index == COIN_BOOK && !done(ProgressManager::COIN_FALLEN)) fallCoin();
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::PAPER, 0.7f);
    });
}

void RoundTableLayer::fallCoin() {
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] {
        setShown(particle, true);
        setShown(coin, true);
    })));
    // Done at once, not with the delayed call: a second tap within that second can't drop the coin
    // again, and a view left too early shows the coin when it is next built.
    ProgressManager::getInstance()->complateCondition(ProgressManager::COIN_FALLEN);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::KEY_FALL, 1.0f, 0.5f);
}

void RoundTableLayer::setItemEvent(ItemManager::ItemType item, stage::Widget* widget) {
    if (!widget) return;
    widget->setVisible(!got(item));
    setWidgetEvent(widget, [this, item, widget] {
        // Comes before touches go off, so after the full-bar dialog the coin can still be tapped.
        if (showFullBarDialogIfFull()) return;
        // Without this a second tap during the 0.2 s fade could add the coin twice.
        widget->setTouchEnabled(false);
        widget->runAction(stage::Sequence::create(stage::FadeOut::create(0.2f), stage::Call::create([this, item] {
            ItemManager::getInstance()->addItem(item);
            setShown(particle, false);
        })));
    });
}

void RoundTableLayer::loadLayer() {
    const bool coinShown = !got(ItemManager::COIN2) && done(ProgressManager::COIN_FALLEN);
    setShown(coin, coinShown);
    setShown(particle, coinShown);
    const bool carrotTaken = got(ItemManager::CARROT);
    // Hammer unused: `carrot` shows, `brokenCase` doesn't. Hammer used: the other way round.
    // Carrot taken: neither shows.
    setShown(brokenCase, used(ItemManager::HAMMER) && !carrotTaken);
    setShown(carrot, !used(ItemManager::HAMMER) && !carrotTaken);
    setShown(bonus, done(ProgressManager::CLEAR) && !got(ItemManager::BONUS_2));
}
