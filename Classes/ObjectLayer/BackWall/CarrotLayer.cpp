/*
 * Builds the case view and moves it from whole to broken. What shows is derived in showCase from
 * the hammer's and the carrot's flags, so a view built later looks the same as one where the blow
 * has just been struck. tapCase changes the hammer's state first and calls showCase again later,
 * under the cover of the black picture.
 */
#include "ObjectLayer/BackWall/CarrotLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/SoundManager.h"
#include "Model/Item.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string CarrotLayer::LAYER_NAME = "CarrotLayer.csb";

namespace {
bool hammerUsed() { return RoomState::used(ItemManager::HAMMER); }
}  // namespace

CarrotLayer* CarrotLayer::create() { return stage::makeObject<CarrotLayer>(); }

bool CarrotLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    glass = findWidget(Name::BREAK);
    black = findWidget(Name::BLACK);
    carrot = findWidget(Name::CARROT);
    setBonusGameItem(BonusListLayer::CARROT, findWidget(Name::BONUS));
    setWidgetEvent(glass, [this] { tapCase(); });
    setItemEvent(ItemManager::CARROT, carrot);
    // After the pick-up's own rule: the carrot waits behind the glass.
    showCase();
    loadLayer();
    show();
    return true;
}

void CarrotLayer::loadLayer() {}

void CarrotLayer::showCase() {
    const bool broken = hammerUsed();
    // Opacity hides the broken picture, because this same widget carries the tap for the whole
    // case.
    if (glass) glass->setOpacity(broken ? 255 : 0);
    if (carrot) carrot->setVisible(broken && !RoomState::got(ItemManager::CARROT));
}

void CarrotLayer::tapCase() {
    auto* sound = SoundManager::getInstance();
    if (ItemManager::getInstance()->getCurrentItemType() == ItemManager::HAMMER) {
        if (black)
            black->runAction(stage::Sequence::create(stage::FadeIn::create(1.0f), stage::Delay::create(1.5f),
                                                     stage::FadeOut::create(1.0f)));
        sound->soundEffect(SoundManager::fileName::HAMMER, 1.0f, 1.2f);
        sound->soundEffect(SoundManager::fileName::BREAK_GLASS, 1.0f, 2.0f);
        // The length of the black sequence: 1.0 in, 1.5 held, 1.0 out. Change one and the other
        // has to follow, or taps get through while the view is still dark.
        GameManager::getInstance()->beginIgnoringInteractionEvents(3.5f);
        ItemManager::getInstance()->removeItem(ItemManager::HAMMER);
        // Under the black cover, which clears between 2.5 s and 3.5 s.
        runAction(stage::Sequence::create(stage::Delay::create(1.5f), stage::Call::create([this] { showCase(); })));
        return;
    }
    // A broken case no longer knocks.
    if (hammerUsed()) return;
    sound->soundEffect(SoundManager::fileName::KNOCK, 1.0f);
    if (!glass) return;
    // One knock a second at most: the glass takes no touches until the delayed call turns them on
    // again.
    glass->setTouchEnabled(false);
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] {
        if (glass) glass->setTouchEnabled(true);
    })));
}
