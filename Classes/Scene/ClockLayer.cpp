/*
 * Rings by running three separate actions on the picture: a repeating bell, a repeating swap of
 * two pictures and a single timer that ends them. The running actions also serve as the busy flag,
 * so a tap starts a new alarm only when none is left.
 */
#include "Scene/ClockLayer.h"

#include "Manager/SoundManager.h"
#include "stage/Action.h"

ClockLayer* ClockLayer::createWithItemType(ItemManager::ItemType type) { return stage::makeObject<ClockLayer>(type); }

bool ClockLayer::init(ItemManager::ItemType type) {
    if (!ItemLayer::init(ItemManager::fileName::CLOCK1)) return false;
    itemType = type;
    setWidgetEvent(this, [this] {
        // A ringing clock ignores taps until it has stopped.
        if (getNumberOfRunningActions() == 0) alarm();
    });
    return true;
}

void ClockLayer::alarm() {
    auto ring = [] { SoundManager::getInstance()->soundEffect(SoundManager::fileName::BELL, 0.6f); };
    auto shake = [this] {
        const bool rest = getFileName() != ItemManager::fileName::CLOCK1;
        loadTexture(rest ? ItemManager::fileName::CLOCK1 : ItemManager::fileName::CLOCK2);
    };
    // Ends both endless repeats at once and brings the action count back to 0, which makes the
    // clock react to taps again. It would also cut off any other action put on this layer.
    auto stop = [this] { stopAllActions(); };
    runAction(
        stage::RepeatForever::create(stage::Sequence::create(stage::Delay::create(0.25f), stage::Call::create(ring))));
    runAction(
        stage::RepeatForever::create(stage::Sequence::create(stage::Delay::create(0.05f), stage::Call::create(shake))));
    // The picture showing when it stops stays.
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create(stop)));
}
