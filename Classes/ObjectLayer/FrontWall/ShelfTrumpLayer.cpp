/*
 * Keeps the card order in the static `currentTrumps`, as image file names, and plays the swap
 * puzzle on it. In this view the pictures hold the working state: `showTrumps` loads them,
 * `tapTrump` exchanges the file names of two and writes the row back to `currentTrumps`, then
 * calls `close` when it equals the answer. `close` times the sparkle, the key and the handover to
 * the inventory as delayed actions.
 */
#include "ObjectLayer/FrontWall/ShelfTrumpLayer.h"

#include "Common/Common.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/SoundManager.h"
#include "Model/Item.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

const std::string ShelfTrumpLayer::LAYER_NAME = "ShelfTrumpLayer.csb";
const std::vector<std::string> ShelfTrumpLayer::fileNames = {"trump_jack.png", "trump_queen.png", "trump_king.png",
                                                             "trump_ace.png"};
const std::vector<std::string> ShelfTrumpLayer::CORRECT_TRUMPS = {"trump_queen.png", "trump_ace.png",
                                                                  "trump_king.png",  "trump_jack.png",
                                                                  "trump_queen.png", "trump_ace.png"};
const std::vector<std::string> ShelfTrumpLayer::DEFAULT_TRUMPS = {"trump_jack.png",  "trump_ace.png",
                                                                  "trump_queen.png", "trump_queen.png",
                                                                  "trump_ace.png",   "trump_king.png"};
std::vector<std::string> ShelfTrumpLayer::currentTrumps = ShelfTrumpLayer::DEFAULT_TRUMPS;

namespace {
bool keyGot() { return RoomState::got(ItemManager::KEY_RABBIT); }
std::string trumpName(size_t i) { return ObjectConstants::ObjectName::TRUMP + Kest::Common::to_string(i + 1); }
}  // namespace

// With the key got, the answer is used whatever `currentTrumps` holds, since that list is kept in
// memory only.
const std::vector<std::string>& ShelfTrumpLayer::trumpsOnShow() { return keyGot() ? CORRECT_TRUMPS : currentTrumps; }

void ShelfTrumpLayer::showTrumps(stage::Node* parent) {
    if (!parent) return;
    const auto& images = trumpsOnShow();
    for (size_t i = 0; i < DEFAULT_TRUMPS.size() && i < images.size(); ++i) {
        auto* card = parent->getChildByName(trumpName(i));
        // A card may be an image widget or a plain sprite, and the two take a new picture through
        // different calls.
        if (auto* picture = dynamic_cast<stage::ImageView*>(card))
            picture->loadTexture(images[i]);
        else if (auto* sprite = dynamic_cast<stage::Sprite*>(card))
            sprite->setTexture(images[i]);
    }
}

ShelfTrumpLayer* ShelfTrumpLayer::create() { return stage::makeObject<ShelfTrumpLayer>(); }

// Defined here because the header only forward-declares the particle type that `particle` has to
// release.
ShelfTrumpLayer::~ShelfTrumpLayer() = default;

bool ShelfTrumpLayer::init() {
    // Only this view changes the setting, so its first use is early enough.
    if (!initWithLayout(LAYER_NAME)) return false;
    auto* front = points.at(0);
    key = findWidget(ObjectConstants::ObjectName::KEY);
    particle.reset(dynamic_cast<stage::ParticleSystem*>(front->getChildByName(ObjectConstants::ObjectName::PARTICLE)));
    if (particle) {
        // Quiet until the solve; it removes itself only after a burst it
        // was started for (see startSparkle).
        particle->setAutoRemoveOnFinish(false);
        particle->stop();
    }
    const bool solved = keyGot();
    for (size_t i = 0; i < DEFAULT_TRUMPS.size(); ++i) {
        auto* card = dynamic_cast<stage::ImageView*>(front->getChildByName(trumpName(i)));
        auto* tapArea = dynamic_cast<stage::Widget*>(front->getChildByTag(static_cast<int>(i)));
        if (card) trumps.push_back(card);
        if (tapArea) tapArea->setTouchEnabled(!solved);
        if (card && tapArea) setupTrump(card, tapArea);
    }
    // Needed before the first tap: swaps read the pictures' file names, so images left from the
    // layout would be written into `currentTrumps`.
    showTrumps(front);
    loadLayer();
    show();
    return true;
}

void ShelfTrumpLayer::setupTrump(stage::ImageView* card, stage::Widget* tapArea) {
    setWidgetEvent(tapArea, [this, card] { tapTrump(card); });
}

void ShelfTrumpLayer::tapTrump(stage::ImageView* card) {
    if (keyGot()) return;
    if (!selected) {
        selected = card;
        if (auto* frame = card->getChildByTag(0))
            frame->runAction(stage::RepeatForever::create(
                stage::Sequence::create(stage::FadeTo::create(0.5f, 178), stage::FadeTo::create(0.5f, 51))));
        return;
    }
    // The blink repeats for ever, so it is stopped before the frame is made transparent; otherwise
    // it would fade back in.
    if (auto* frame = selected->getChildByTag(0)) {
        frame->stopAllActions();
        frame->setOpacity(0);
    }
    // Kept aside because the next line overwrites the card's file name. Tapping the picked card
    // again swaps it with itself, which leaves the order alone and just ends the selection.
    const std::string image = card->getFileName();
    card->loadTexture(selected->getFileName());
    selected->loadTexture(image);
    selected = nullptr;
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::VANITY_BTN, 1.0f);
    for (size_t i = 0; i < trumps.size() && i < currentTrumps.size(); ++i) currentTrumps[i] = trumps[i]->getFileName();
    // Names are compared, so the two queens are interchangeable, as are the two aces. From the
    // default order three swaps are enough: cards 1 and 4, 3 and 6, then 5 and 6.
    if (currentTrumps == CORRECT_TRUMPS) close();
}

void ShelfTrumpLayer::close() {
    GameManager::getInstance()->beginIgnoringInteractionEvents(3.2f);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::CORRECT, 1.0f, 0.5f);
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] { startSparkle(); })));
    if (key) {
        key->setOpacity(0);
        key->setVisible(true);
        // Transparent until 1 second, fully shown at 2, hidden at 1 + 1 + 1.2 = 3.2, when input
        // comes back; the item is added at 3, while the key is still on view.
        key->runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::FadeIn::create(1.0f),
                                               stage::Delay::create(1.2f), stage::Hide::create()));
    }
    runAction(stage::Sequence::create(stage::Delay::create(3.0f), stage::Call::create([] {
        ItemManager::getInstance()->addItem(ItemManager::KEY_RABBIT);
    })));
}

void ShelfTrumpLayer::startSparkle() {
    if (!particle) return;
    particle->setAutoRemoveOnFinish(true);
    particle->reset();
}
