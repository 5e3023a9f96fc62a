/*
 * Draws the room's four walls, with the front one on show at the start, and opens the close-ups
 * from them. The setup methods look up the nodes that change and wire the entries; `loadLayer`
 * then derives what is shown from items, progress and the statics of the close-up classes. A tap
 * runs its callback and queues `pause`, which stops the frame updates and the carrot repeat;
 * `loadLayer` starts both again. While running, `update` turns the shelf and the clock hands and
 * moves the rabbit.
 */
#include "ObjectLayer/HomeLayer.h"

#include <initializer_list>

#include "Common/Common.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "MiniGame/GameMachineLayer.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/BackWall/ArtInputLayer.h"
#include "ObjectLayer/BackWall/ClocksLayer.h"
#include "ObjectLayer/BackWall/RoundTableLayer.h"
#include "ObjectLayer/FrontWall/CarrotClockLayer.h"
#include "ObjectLayer/FrontWall/ColorfulTeaCupLayer.h"
#include "ObjectLayer/FrontWall/ShelfLayer.h"
#include "ObjectLayer/FrontWall/ShelfTrumpLayer.h"
#include "ObjectLayer/FrontWall/ShelfViewLayer.h"
#include "ObjectLayer/LeftWall/BookLayer.h"
#include "ObjectLayer/LeftWall/DishwareShelfLayer.h"
#include "ObjectLayer/LeftWall/DoorLayer.h"
#include "ObjectLayer/RightWall/BigRabbitLayer.h"
#include "ObjectLayer/RightWall/StairsLayer.h"
#include "stage/Action.h"
#include "stage/Random.h"
#include "stage/Widgets.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;
using Kest::Common::to_string;

const std::string HomeLayer::LAYER_NAME = "HomeLayer.csb";

namespace {
using RoomState::got;
using RoomState::used;
using RoomState::done;
using RoomState::setShown;



}  // namespace

HomeLayer* HomeLayer::create() { return stage::makeObject<HomeLayer>(); }

bool HomeLayer::init() {
    if (!ObjectLayer::init(stage::Rect(0, 0, 2560, 736))) return false;
    // `points.at` is indexed with Wall values, so the names must stand in the order of that enum.
    loadPoints(LAYER_NAME, {Name::FRONT, Name::RIGHT, Name::BACK, Name::LEFT});
    for (size_t i = 0; i < points.size(); ++i) points.at(i)->setVisible(i == FRONT_WALL);
    setupFrontObjects();
    setupRightObjects();
    setupBackObjects();
    setupLeftObjects();
    // Comes after the setup calls, since it works on the nodes they look up.
    loadLayer();
    return true;
}

stage::Node* HomeLayer::child(Wall wall, const std::string& name) const {
    return points.at(wall)->getChildByName(name);
}

template <class View>
void HomeLayer::opens(Wall wall, const std::string& name, std::function<void()> before) {
    // The view is built at the tap, so it reads the state of that moment, and `before` runs first
    // so that what it stores is there for `create`.
    setWidgetEvent(dynamic_cast<stage::Widget*>(child(wall, name)), [this, before] {
        if (before) before();
        if (auto* view = View::create()) addChild(view);
    });
}

// Wraps the base version so that a tap wired through it also pauses the hub. `fn` runs at once and
// the pause comes 0.2 seconds after it.
void HomeLayer::setWidgetEvent(stage::Widget* widget, const std::function<void()>& fn) {
    BaseLayer::setWidgetEvent(widget, [this, fn] {
        if (fn) fn();
        // The close-up covers the hub by then.
        auto* later = stage::Sequence::create(stage::Delay::create(0.2f), stage::Call::create([this] { pause(); }));
        later->setTag(PAUSE_TAG);
        runAction(later);
    });
}

// The carrot tag stands for the repeating action only. Drops already queued by `downCarrot` carry
// no tag and still run, the last one clearing the carrots again through `stopCarrots`.
void HomeLayer::pause() {
    unscheduleUpdate();
    stopCarrots();
    stopAllActionsByTag(CARROT_TAG);
}

void HomeLayer::setupFrontObjects() {
    frontOpen = child(FRONT_WALL, Name::OPEN);
    frontBottle = child(FRONT_WALL, Name::BOTTLE);
    frontDriver = child(FRONT_WALL, Name::DRIVER);
    frontGame1 = child(FRONT_WALL, Name::GAME + "1");
    frontGame2 = child(FRONT_WALL, Name::GAME + "2");
    frontRabbit = child(FRONT_WALL, Name::RABBIT);
    shelves = ShelfLayer::findShelves(points.at(FRONT_WALL));
    ShelfLayer::showShelf(shelves);
    opens<GameMachineLayer>(FRONT_WALL, Name::GAME);
    opens<ColorfulTeaCupLayer>(FRONT_WALL, Name::CUP);
    opens<ShelfViewLayer>(FRONT_WALL, Name::SHELF);
    opens<CarrotClockLayer>(FRONT_WALL, Name::CLOCK);
}

void HomeLayer::setupRightObjects() {
    rightRabbit = child(RIGHT_WALL, Name::RABBIT);
    rightDoor = child(RIGHT_WALL, Name::DOOR);
    rightBoard = child(RIGHT_WALL, Name::BOARD);
    rightEmpty = child(RIGHT_WALL, Name::EMPTY);
    opens<BigRabbitLayer>(RIGHT_WALL, Name::RABBIT);
    opens<CarrotClockLayer>(RIGHT_WALL, Name::CLOCK);
    opens<StairsLayer>(RIGHT_WALL, Name::BOOK);
}

void HomeLayer::setupBackObjects() {
    backBreak = child(BACK_WALL, Name::BREAK);
    backCarrot = child(BACK_WALL, Name::CARROT);
    backCoin = child(BACK_WALL, Name::COIN);
    backRabbit = child(BACK_WALL, Name::RABBIT);
    // Kept for `update`, which turns and stores these hands on each frame, and for the redraw
    // after a close-up.
    hands = ClocksLayer::findHands(points.at(BACK_WALL));
    // The close-up starts its hands where the hub's stand.
    opens<ClocksLayer>(BACK_WALL, Name::CLOCK, [this] { storeHands(); });
    opens<RoundTableLayer>(BACK_WALL, Name::TABLE);
    opens<ArtInputLayer>(BACK_WALL, Name::INPUT);
}

void HomeLayer::setupLeftObjects() {
    // The left rabbit only shows where the rabbit went; it answers no tap.
    leftRabbit = child(LEFT_WALL, Name::RABBIT);
    leftDoor = child(LEFT_WALL, Name::DOOR);
    leftCarrot = child(LEFT_WALL, Name::CARROT);
    leftOpen = child(LEFT_WALL, Name::OPEN);
    leftEmpty = child(LEFT_WALL, Name::EMPTY);
    leftBonus = child(LEFT_WALL, Name::BONUS);
    opens<BookLayer>(LEFT_WALL, Name::BOOK);
    opens<DoorLayer>(LEFT_WALL, Name::DOOR);
    opens<DishwareShelfLayer>(LEFT_WALL, Name::SHELF);
}

void HomeLayer::loadLayer() {
    // A close-up that closed before the pause after its tap came due must
    // not leave the hub paused.
    stopAllActionsByTag(PAUSE_TAG);
    scheduleUpdate();

    const bool cleared = done(ProgressManager::CLEAR);
    struct Rule {
        stage::Node* node;
        bool shown;
    };
    // Each row depends on items and progress alone, so the result does not rely on what was shown
    // before. Rows hand over to one another: `backCarrot` shows until the hammer is used,
    // `backBreak` from then until the carrot is got, and neither after that. In the same way
    // `frontGame1` gives way to `frontDriver` when the falling game is done.
    for (const Rule& rule : std::initializer_list<Rule>{
             {frontGame1, used(ItemManager::COIN1) && !done(ProgressManager::FALLING_GAME)},
             {frontGame2, used(ItemManager::COIN2) && !done(ProgressManager::MEMORY_GAME)},
             {rightDoor, used(ItemManager::KEY_RABBIT)},
             {rightBoard, !used(ItemManager::DRIVER)},
             {backCarrot, !used(ItemManager::HAMMER) && !got(ItemManager::CARROT)},
             {backBreak, used(ItemManager::HAMMER) && !got(ItemManager::CARROT)},
             {leftRabbit, !cleared && done(ProgressManager::RABBIT_LEFT)},
             {leftCarrot, used(ItemManager::CARROT)},
             {backCoin, !got(ItemManager::COIN2) && done(ProgressManager::COIN_FALLEN)},
             {leftOpen, done(ProgressManager::HAT_STACKS)},
             {frontDriver, done(ProgressManager::FALLING_GAME) && !got(ItemManager::DRIVER)},
             {frontBottle, done(ProgressManager::MEMORY_GAME) && !got(ItemManager::BOTTLE)},
             {frontOpen, done(ProgressManager::LETTER_DIALS)},
             {rightEmpty, cleared},
             {leftEmpty, cleared},
             {frontRabbit, cleared && !got(ItemManager::BONUS_5)},
             {backRabbit, cleared && !got(ItemManager::BONUS_8)},
             {leftBonus, cleared && !got(ItemManager::BONUS_6)},
         })
        setShown(rule.node, rule.shown);
    // Only the opacity: both stay tappable when transparent.
    if (rightRabbit) rightRabbit->setOpacity(used(ItemManager::BOTTLE) ? 0 : 255);
    if (leftDoor) leftDoor->setOpacity(used(ItemManager::KEY_MOUSE) ? 255 : 0);

    ShelfTrumpLayer::showTrumps(points.at(FRONT_WALL));
    ShelfLayer::showShelf(shelves);

    // Must run before the next `update` stores the hub's hands, or the positions left by the
    // clocks close-up would be overwritten.
    ClocksLayer::showHands(hands);

    // Only the first three of the four stacks stand on the hub's wall.
    const auto& heights = DishwareShelfLayer::hatsOnShow();
    for (int s = 0; s < 3 && s < static_cast<int>(heights.size()); ++s)
        DishwareShelfLayer::showHats(points.at(LEFT_WALL)->getChildByTag(s), heights[s]);

    // One cycle at a time, also when no pause came between two redraws.
    stopAllActionsByTag(CARROT_TAG);
    // The first repeat comes after 5.5 seconds, so the direct call below plays the opening cycle.
    // A cycle is over at 5 seconds, four drops and the return, before the next begins.
    auto* carrots = stage::RepeatForever::create(
        stage::Sequence::create(stage::Delay::create(5.5f), stage::Call::create([this] { downCarrot(); })));
    carrots->setTag(CARROT_TAG);
    downCarrot();
    runAction(carrots);

    elapsed = 0;
}

// Visible means dropped here, the reverse of the close-up: these nodes appear one by one and are
// hidden together when the cycle ends.
void HomeLayer::setCarrotsVisible(int number, bool visible) {
    // The carrot clock stands in the corner between the front and right walls.
    for (Wall wall : {FRONT_WALL, RIGHT_WALL}) setShown(child(wall, Name::CARROT + to_string(number)), visible);
}

void HomeLayer::downCarrot() {
    const int count = static_cast<int>(CarrotClockLayer::ORDER.size());
    for (int i = 0; i < count; ++i) {
        // ORDER holds tags from 0 while the hub's names count from 1, so 1, 3, 0, 2 becomes
        // carrots 2, 4, 1, 3, shown at 1, 2, 3 and 4 seconds.
        const int number = CarrotClockLayer::ORDER[i] + 1;
        const bool last = i == count - 1;
        runAction(stage::Sequence::create(stage::Delay::create(i + 1.0f), stage::Call::create([this, number, last] {
            setCarrotsVisible(number, true);
            if (last) stopCarrots();
        })));
    }
}

// Called by the last drop and by `pause`; the one-second wait makes the return fall 5 seconds into
// a full cycle.
void HomeLayer::stopCarrots() {
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] {
        for (int n = 1; n <= CarrotClockLayer::CARROT_NUM; ++n) setCarrotsVisible(n, false);
    })));
}

void HomeLayer::storeHands() { ClocksLayer::storeHands(hands); }

void HomeLayer::update(float) {
    elapsed += 1;
    if (elapsed >= ShelfLayer::SPEED) {
        // Writes the shared position, so a shelf view opened next starts from the picture seen
        // here.
        ShelfLayer::turnTo(ShelfLayer::drawOtherIndex(), shelves);
        elapsed = 0;
    }

    ClocksLayer::turnHands(hands);
    // Kept current every frame, so the redraw never sets the hands back,
    // also when a close-up shuts before the pause has come; only the clocks
    // close-up writes its own hands over them when it closes.
    storeHands();

    // The rabbit moves to the left wall while the player looks elsewhere.
    if (currentPoint != LEFT_WALL && used(ItemManager::CARROT) && !done(ProgressManager::RABBIT_LEFT)) {
        // Set first, so the test above fails on the next frame and the move happens once. The
        // picture follows 0.2 seconds later, and `loadLayer` shows it from the same condition on
        // later redraws until the game is cleared.
        ProgressManager::getInstance()->complateCondition(ProgressManager::RABBIT_LEFT);
        runAction(stage::Sequence::create(stage::Delay::create(0.2f),
                                          stage::Call::create([this] { setShown(leftRabbit, true); })));
    }
}
