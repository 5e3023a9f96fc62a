/*
 * Builds the machine's view, wires its taps, and derives what is visible from the stored items and
 * conditions. init looks up the widgets and sets the handlers, then loadLayer draws the first
 * state; taking a prize changes the items and calls loadLayer again. Inside loadLayer the order
 * matters, since the display, the label and the coin slot are decided from the visibility and text
 * set just before them.
 */
#include "MiniGame/GameMachineLayer.h"

#include "Common/Common.h"
#include "Constants/MessageConstants.h"
#include "Constants/ObjectConstants.h"
#include "Manager/ProgressManager.h"
#include "MiniGame/CoinInsertLayer.h"
#include "MiniGame/GameLayer.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "stage/Action.h"
#include "stage/Widgets.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string GameMachineLayer::LAYER_NAME = "GameMachineLayer.csb";

namespace {
bool complete(ProgressManager::ConditionType type) {
    return RoomState::done(type);
}
Item* item(ItemManager::ItemType type) { return ItemManager::getInstance()->getItem(type); }
}  // namespace

GameMachineLayer* GameMachineLayer::create() { return stage::makeObject<GameMachineLayer>(); }

bool GameMachineLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    auto* front = points.at(0);
    panel1 = dynamic_cast<stage::Widget*>(front->getChildByTag(1));
    panel2 = dynamic_cast<stage::Widget*>(front->getChildByTag(2));
    icon = findWidget(Name::ICON);
    prize1 = findWidget("1");
    prize2 = findWidget("2");
    coin = findWidget(Name::COIN);
    display = findWidget(Name::DISPLAY);
    label = dynamic_cast<stage::Text*>(findWidget(Name::LABEL));
    // Panel 1 wins when both coins are in.
    if (display)
        setWidgetEvent(display, [this] {
            startGame(panel1 && panel1->isVisible() ? ItemManager::COIN1 : ItemManager::COIN2);
        });
    if (coin) setWidgetEvent(coin, [this] { addChild(CoinInsertLayer::create()); });
    setItemEvent(ItemManager::DRIVER, prize1);
    setItemEvent(ItemManager::BOTTLE, prize2);
    loadLayer();
    show();
    return true;
}

void GameMachineLayer::startGame(ItemManager::ItemType type) {
    // Nothing is added when the host could not be created.
    if (auto* host = GameLayer::createWithItemType(type)) addChild(host);
}

void GameMachineLayer::setItemEvent(ItemManager::ItemType type, stage::Widget* widget) {
    if (!widget) return;
    // Looks at the item alone; loadLayer, which init calls afterwards, also requires the prize's
    // game to be won.
    widget->setVisible(!item(type)->isGet());
    setWidgetEvent(widget, [this, type, widget] {
        // Leaves before touch is turned off, so a prize refused for a full bar can be tapped again
        // later.
        if (showFullBarDialogIfFull()) return;
        // Turned off before the fade, so a second tap within its 0.2 s cannot add the item twice.
        widget->setTouchEnabled(false);
        widget->runAction(stage::Sequence::create(stage::FadeOut::create(0.2f), stage::Call::create([this, type, widget] {
            widget->setVisible(false);
            ItemManager::getInstance()->addItem(type);
            loadLayer();
        })));
    });
}

void GameMachineLayer::loadLayer() {
    const bool fallingWon = complete(ProgressManager::FALLING_GAME);
    const bool memoryWon = complete(ProgressManager::MEMORY_GAME);
    const bool cleared = complete(ProgressManager::CLEAR);
    // A used coin lights its panel until the game is won. From then on the panel is dark and the
    // prize below shows instead, until its item is got.
    if (panel1) panel1->setVisible(item(ItemManager::COIN1)->isUse() && !fallingWon);
    if (panel2) panel2->setVisible(item(ItemManager::COIN2)->isUse() && !memoryWon);
    if (icon) icon->setVisible(cleared);
    if (prize1) prize1->setVisible(fallingWon && !item(ItemManager::DRIVER)->isGet());
    if (prize2) prize2->setVisible(memoryWon && !item(ItemManager::BOTTLE)->isGet());
    auto shown = [](stage::Widget* widget) { return widget && widget->isVisible(); };
    if (display) display->setTouchEnabled(shown(panel1) || shown(panel2) || shown(icon));
    if (label) {
        // Falling game won and its prize taken, memory game not yet won: no prize shows and not
        // both are won, so the label asks for a coin. A prize on show or two wins leave it blank.
        const bool waiting = !shown(prize1) && !shown(prize2) && !(fallingWon && memoryWon);
        label->setString(waiting ? MessageConstants::GameMachine::INSERT_COIN : "");
        // After 0.2 s the label blinks three times, 0.2 s each, on every redraw.
        runAction(stage::Sequence::create(stage::Delay::create(0.2f), stage::Call::create([this] {
            auto* blink = stage::Sequence::create(stage::FadeOut::create(0.1f), stage::FadeIn::create(0.1f));
            label->runAction(stage::Repeat::create(blink, 3));
        })));
    }
    for (int i = 1; i <= 2; ++i) {
        auto* cassette = findWidget(Name::CASSETTE + Kest::Common::to_string(i));
        if (!cassette) continue;
        const auto type = i == 1 ? ItemManager::COIN1 : ItemManager::COIN2;
        setWidgetEvent(cassette, [this, type] { startGame(type); });
        cassette->setVisible(cleared);
    }
    // After the clear the cassettes replace the display as the way to start a game.
    if (cleared && display) display->setVisible(false);
    // Must follow the label's update: the slot takes taps only while the label has text, so not
    // while a prize waits.
    if (coin) coin->setTouchEnabled(label && !label->getString().empty());
}
