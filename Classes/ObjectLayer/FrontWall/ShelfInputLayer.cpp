/*
 * Runs the five letter dials and the drawer behind them. A tap goes through the callback of
 * `setupButton` to `setNextString`, and the new letter is copied into the static
 * `currentPassword`, which outlives the view, so an unsolved shelf reopens with the letters as
 * they were left. `update` compares that list with the answer, and `open` records the solve and
 * plays it out; `loadLayer` sets the drawer's end state without the show.
 */
#include "ObjectLayer/FrontWall/ShelfInputLayer.h"

#include <algorithm>

#include "Common/Common.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string ShelfInputLayer::LAYER_NAME = "ShelfInputLayer.csb";
// The answer is read off the tea cups: each cup carries the letter of the
// dial of its colour. The middle dial's letter is its fifth, out of reach
// until the rabbit key is used.
const std::vector<std::vector<std::string>> ShelfInputLayer::PATTERN = {
    {"B", "H", "S", "M", "K"}, {"O", "A", "E", "I", "U"}, {"T", "R", "L", "N", "A"},
    {"D", "P", "R", "G", "W"}, {"C", "F", "T", "Y", "N"},
};
const std::vector<std::string> ShelfInputLayer::CORRECT_PASSWORDS = {"H", "E", "A", "R", "T"};
const std::vector<std::string> ShelfInputLayer::DEFAULT_PASSWORDS = {"B", "O", "T", "D", "C"};
// Copied from the list above, which must stay defined first: statics of one source file are
// initialised in the order they are written.
std::vector<std::string> ShelfInputLayer::currentPassword = ShelfInputLayer::DEFAULT_PASSWORDS;

namespace {
// The middle dial gives way to the opened drawer.
constexpr int MIDDLE_DIAL = 2;

bool solved() {
    return RoomState::done(ProgressManager::LETTER_DIALS);
}
bool keyUsed() { return RoomState::used(ItemManager::KEY_RABBIT); }
}  // namespace

ShelfInputLayer* ShelfInputLayer::create() { return stage::makeObject<ShelfInputLayer>(); }

bool ShelfInputLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    const bool done = solved();
    for (int i = 0; i < BUTTOM_NUM; ++i) {
        auto* dial = dynamic_cast<stage::Button*>(findWidget(Kest::Common::to_string(i)));
        if (!dial) continue;
        dial->setTouchEnabled(!done);
        if (done && i == MIDDLE_DIAL) dial->setVisible(false);
        // Once solved, the answer is drawn directly, because `currentPassword` lives in memory
        // only and need not hold it.
        dial->setTitleText(done ? CORRECT_PASSWORDS[i] : currentPassword[i]);
        setupButton(dial);
        dials.push_back(dial);
    }
    openDrawer = findWidget(Name::OPEN);
    item = findWidget(Name::ITEM);
    block = findWidget(Name::BLOCK);
    setBonusGameItem(BonusListLayer::SHELF_INPUT, findWidget(Name::BONUS));
    scheduleUpdate();
    setItemEvent(ItemManager::SWORD_BLUE, item);
    show();
    loadLayer();
    return true;
}

void ShelfInputLayer::setupButton(stage::Button* dial) {
    const int number = Kest::Common::stoi(dial->getName());
    if (number < 0 || number >= BUTTOM_NUM) return;
    const auto& symbols = PATTERN[number];
    const auto at = std::find(symbols.begin(), symbols.end(), currentPassword[number]);
    // The tag holds the letter's position in this dial's PATTERN row, where the next turn starts:
    // "E" on dial 1 gives 2. A letter not found there counts as position 0.
    dial->setTag(at == symbols.end() ? 0 : static_cast<int>(at - symbols.begin()));
    setWidgetEvent(dial, [this, dial, number] {
        if (solved()) return;
        setNextString(dial, number);
        inputTurned();
        currentPassword[number] = dial->getTitleText();
    });
}

void ShelfInputLayer::setNextString(stage::Button* dial, int index) {
    const int count = keyUsed() ? BUTTOM_NUM : BUTTOM_NUM - 1;
    // On the middle dial at "N" (tag 3), 3 + 1 reaches the count of 4 and wraps to "T"; with the
    // key used the count is 5 and the turn goes on to "A".
    const int next = dial->getTag() + 1 >= count ? 0 : dial->getTag() + 1;
    dial->setTag(next);
    dial->setTitleText(PATTERN[index][next]);
}

void ShelfInputLayer::update(float dt) {
    if (pollAnswer(dt, currentPassword == CORRECT_PASSWORDS && !solved() && keyUsed())) open();
}

void ShelfInputLayer::open() {
    GameManager::getInstance()->beginIgnoringInteractionEvents(1.5f);
    // Recorded before the animation, so `solved()` is true from here on: taps are ignored and
    // `update` no longer offers the answer, which keeps this routine from starting again.
    ProgressManager::getInstance()->complateCondition(ProgressManager::LETTER_DIALS);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::CORRECT, 1.0f, 0.5f);
    if (block) block->setVisible(true);
    runAction(stage::Sequence::create(stage::Delay::create(1.5f), stage::Call::create([this] {
        for (auto* dial : dials)
            if (Kest::Common::stoi(dial->getName()) == MIDDLE_DIAL) dial->setVisible(false);
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_CLOSE_LIGHT, 1.0f);
        if (openDrawer) openDrawer->setVisible(true);
        if (item) item->setVisible(true);
    })));
}

void ShelfInputLayer::loadLayer() {
    const bool done = solved();
    if (openDrawer) openDrawer->setVisible(done);
    if (item) item->setVisible(done && !RoomState::got(ItemManager::SWORD_BLUE));
    if (block) block->setVisible(done);
}
