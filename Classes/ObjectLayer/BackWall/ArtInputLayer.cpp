/*
 * Runs the dial puzzle that yields the clock. Taps change a dial's title and copy its digit into
 * the shared currentPasswords, which update compares with the answer through pollAnswer. When that
 * reports a solve, addClock plays a timed sequence that ends with the clock in the item bar. From
 * then on clockGot is true, which freezes the dials and stops further solves.
 */
#include "ObjectLayer/BackWall/ArtInputLayer.h"

#include "Common/Common.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/SoundManager.h"
#include "Model/Item.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string ArtInputLayer::LAYER_NAME = "ArtInputLayer.csb";
// The code is written on the book's left page: four digits in the colours of
// the dials (red, yellow, green, blue), in another order than the dials.
const std::vector<int> ArtInputLayer::CORRECT_PASSWORDS = {3, 1, 6, 8};
const std::vector<int> ArtInputLayer::DEFAULT_PASSWORDS = {0, 0, 0, 0};
// Static, so the digits outlive the layer and a reopened picture shows them as they were left. It
// copies DEFAULT_PASSWORDS at start-up and so must be defined below it.
std::vector<int> ArtInputLayer::currentPasswords = ArtInputLayer::DEFAULT_PASSWORDS;

namespace {
bool clockGot() { return RoomState::got(ItemManager::CLOCK); }
bool carrotUsed() { return RoomState::used(ItemManager::CARROT); }
}  // namespace

ArtInputLayer* ArtInputLayer::create() { return stage::makeObject<ArtInputLayer>(); }

bool ArtInputLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    auto* front = points.at(0);
    clock = findWidget(Name::CLOCK);
    block = findWidget(Name::BLOCK);
    particle = dynamic_cast<stage::ParticleSystem*>(front->getChildByName(Name::PARTICLE));
    if (particle) {
        // Quiet until the solve; the burst then removes it.
        particle->setAutoRemoveOnFinish(true);
        particle->stop();
    }
    // A dial's tag, 0 to 3, is its index into the password lists; a missing child or one that is
    // no button is skipped.
    for (int i = 0; i < static_cast<int>(DEFAULT_PASSWORDS.size()); ++i)
        if (auto* button = dynamic_cast<stage::Button*>(front->getChildByTag(i))) setupButton(button);
    scheduleUpdate();
    loadLayer();
    show();
    return true;
}

void ArtInputLayer::setupButton(stage::Button* button) {
    const int i = button->getTag();
    if (i < 0 || i >= static_cast<int>(currentPasswords.size())) return;
    const bool done = clockGot();
    // Once the clock is got, the dials show the answer whatever currentPasswords holds, since that
    // list starts again at zeros with each run of the program.
    button->setTitleText(Kest::Common::to_string(done ? CORRECT_PASSWORDS[i] : currentPasswords[i]));
    button->setTouchEnabled(!done);
    if (block) block->setVisible(done);
    setWidgetEvent(button, [this, button, i] {
        if (clockGot()) return;
        const int digit = Kest::Common::stoi(button->getTitleText());
        // The title holds the digit and wraps: 3 becomes 4, 9 becomes 0.
        button->setTitleText(Kest::Common::to_string(digit >= 9 ? 0 : digit + 1));
        inputTurned();
        currentPasswords[i] = Kest::Common::stoi(button->getTitleText());
    });
}

void ArtInputLayer::update(float dt) {
    if (pollAnswer(dt, currentPasswords == CORRECT_PASSWORDS && carrotUsed() && !clockGot())) addClock();
}

void ArtInputLayer::addClock() {
    // The block of 3.2 s must outlast the item being added at 3.0 s, so a longer sequence needs a
    // longer block.
    GameManager::getInstance()->beginIgnoringInteractionEvents(3.2f);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::CORRECT, 1.0f);
    if (block) block->setVisible(true);
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] {
        if (particle) particle->reset();
    })));
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] {
        if (!clock) return;
        // Made transparent first, so that the fade-in starts from nothing: full at 2 s, held until
        // 3.5 s, then gone at once.
        clock->setOpacity(0);
        clock->runAction(stage::Sequence::create(stage::FadeIn::create(1.0f), stage::Delay::create(1.5f),
                                                 stage::FadeOut::create(0.f)));
    })));
    runAction(stage::Sequence::create(stage::Delay::create(3.0f), stage::Call::create([] {
        ItemManager::getInstance()->addItem(ItemManager::CLOCK);
    })));
}

void ArtInputLayer::loadLayer() {}
