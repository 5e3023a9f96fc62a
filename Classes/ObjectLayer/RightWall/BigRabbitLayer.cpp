/*
 * Switches the scene from the big rabbit to the small figure once the bottle is used. A single
 * widget serves both purposes: tapped with the bottle selected it starts useDrink, and tapped
 * after the bottle is used it opens the forest. What is drawn is decided in loadLayer, which
 * useDrink calls again when its fade is over.
 */
#include "ObjectLayer/RightWall/BigRabbitLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/RightWall/DrawerLayer.h"
#include "ObjectLayer/RightWall/ForestEntranceLayer.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string BigRabbitLayer::LAYER_NAME = "BigRabbitLayer.csb";
const std::string BigRabbitLayer::LAYER_NAME_ENMPT = "bigRabbit_empty.jpg";

namespace {
constexpr float DRINK_SECONDS = 2.0f;

bool bottleUsed() { return RoomState::used(ItemManager::BOTTLE); }
}  // namespace

BigRabbitLayer* BigRabbitLayer::create() { return stage::makeObject<BigRabbitLayer>(); }

bool BigRabbitLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    rabbit = findWidget(Name::RABBIT);
    drawer = findWidget(Name::DRAWER);
    setWidgetEvent(drawer, [this] {
        if (auto* chest = DrawerLayer::create()) addChild(chest);
    });
    setWidgetEvent(rabbit, [this] {
        // The widget is transparent before the bottle is used but still takes this tap, so its
        // opacity says nothing about whether it responds.
        if (ItemManager::getInstance()->getCurrentItemType() == ItemManager::BOTTLE) {
            useDrink();
        } else if (bottleUsed()) {
            // Transparent after the first clear, but still the way in.
            if (auto* forest = ForestEntranceLayer::create()) addChild(forest);
        }
    });
    loadLayer();
    show();
    return true;
}

void BigRabbitLayer::loadLayer() {
    const bool drunk = bottleUsed();
    auto* scene = dynamic_cast<stage::ImageView*>(points.at(0));
    // The cast is null when the point is the plain panel that stands in for a missing layout, and
    // the picture is then left alone. There is no way back to the first picture within a view.
    if (drunk && scene) scene->loadTexture(LAYER_NAME_ENMPT);
    const bool cleared = RoomState::done(ProgressManager::CLEAR);
    // Opaque only between the drink and the first clear: 0 before the bottle, 255 after it, and 0
    // again once cleared.
    if (rabbit) rabbit->setOpacity(drunk && !cleared ? 255 : 0);
}

void BigRabbitLayer::useDrink() {
    // Covers the two-second fade and half a second beyond it.
    GameManager::getInstance()->beginIgnoringInteractionEvents(2.5f);
    // Has to come before loadLayer, which decides by whether the bottle is used.
    ItemManager::getInstance()->removeItem(ItemManager::BOTTLE);
    auto* sound = SoundManager::getInstance();
    sound->soundEffect(SoundManager::fileName::POWER_DOWN, 0.7f);
    sound->soundEffect(SoundManager::fileName::GREATE, 1.0f, DRINK_SECONDS);
    if (!rabbit) {
        loadLayer();
        return;
    }
    // The empty scene comes with the end of the fade and the second sound.
    rabbit->runAction(stage::Sequence::create(stage::FadeIn::create(DRINK_SECONDS),
                                              stage::Call::create([this] { loadLayer(); })));
}
