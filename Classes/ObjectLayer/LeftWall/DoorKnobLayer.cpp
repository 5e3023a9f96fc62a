/*
 * Runs the knob close-up through two states, told apart by whether the clock has been used: before
 * that only the clock does anything, afterwards only the mouse key. A tap goes through tapKnob to
 * clockAction or keyAction, and each takes its item out of ItemManager at once and leaves the rest
 * to timed actions on the view. The delays in clockAction count from the same moment, so they have
 * to be changed together.
 */
#include "ObjectLayer/LeftWall/DoorKnobLayer.h"

#include "Common/Common.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/Item.h"
#include "Scene/GameScene.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string DoorKnobLayer::LAYER_NAME = "DoorKnobLayer.csb";

namespace {
bool clockUsed() { return RoomState::used(ItemManager::CLOCK); }
}  // namespace

DoorKnobLayer* DoorKnobLayer::create() { return stage::makeObject<DoorKnobLayer>(); }

bool DoorKnobLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    knob = findWidget(Name::OBJ);
    surprise = findWidget(Name::ODOROKI);
    if (knob) {
        // Only the opacity marks the sleeping state. The knob still takes taps at 0, which is how
        // the clock can be used on it.
        knob->setOpacity(clockUsed() ? 255 : 0);
        setWidgetEvent(knob, [this] { tapKnob(); });
    }
    loadLayer();
    open(stage::Vec2(200, 360));
    if (!clockUsed()) sleepAnimation();
    return true;
}

void DoorKnobLayer::loadLayer() {}

void DoorKnobLayer::tapKnob() {
    const auto selected = ItemManager::getInstance()->getCurrentItemType();
    // The sleeping knob ignores the key.
    if (selected == ItemManager::KEY_MOUSE && clockUsed())
        keyAction();
    else if (selected == ItemManager::CLOCK && !clockUsed())
        clockAction();
}

void DoorKnobLayer::sleepAnimation() {
    const float n = static_cast<float>(sleepCount);
    for (int i = 0; i < sleepCount; ++i) {
        // With three marks, tag 0 appears at 0.5 s, tag 1 at 1.0 s and tag 2 at 1.5 s. The second
        // delay makes up the difference, so all begin to fade at 2.5 s and the cycle ends at 3.0
        // s.
        auto* mark = points.at(0)->getChildByTag(i);
        if (!mark) continue;
        // Each cycle lasts n seconds: the marks come on half a second apart
        // and fade out together.
        mark->runAction(stage::RepeatForever::create(stage::Sequence::create(
            stage::Delay::create(0.5f * i + 0.5f), stage::FadeIn::create(0.f),
            stage::Delay::create(n - 0.5f * i - 1.f), stage::FadeOut::create(0.5f))));
    }
}

void DoorKnobLayer::stopSleepAnimation() {
    for (int i = 0; i < sleepCount; ++i) {
        auto* mark = points.at(0)->getChildByTag(i);
        if (!mark) continue;
        // The endless blink has to stop first, or its next cycle would show the mark again after
        // this fade.
        mark->stopAllActions();
        mark->runAction(stage::FadeOut::create(1.0f));
    }
}

void DoorKnobLayer::clockAction() {
    auto* front = points.at(0);
    auto* placed = front->getChildByName(Name::CLOCK + "1");
    auto* ringing = front->getChildByName(Name::CLOCK + "2");
    if (placed) placed->runAction(stage::FadeIn::create(1.0f));
    ItemManager::getInstance()->removeItem(ItemManager::CLOCK);
    // No duration is given here, so the action at six seconds must end the hold.
    GameManager::getInstance()->beginIgnoringInteractionEvents();

    runAction(stage::Sequence::create(stage::Delay::create(1.5f), stage::Call::create([this, ringing] {
        if (ringing) {
            ringing->runAction(stage::RepeatForever::create(
                stage::Sequence::create(stage::Delay::create(0.25f), stage::Call::create([] {
                    SoundManager::getInstance()->soundEffect(SoundManager::fileName::BELL, 0.6f);
                }))));
            // Seventy toggles of 0.05 s would take 3.5 s, but the step at four seconds cuts them
            // off after 2.5 s. A longer ring needs a higher count as well.
            ringing->runAction(stage::Repeat::create(
                stage::Sequence::create(stage::Delay::create(0.05f), stage::Call::create([ringing] {
                    ringing->setOpacity(ringing->getOpacity() == 0 ? 255 : 0);
                })),
                70));
        }
        if (surprise) surprise->setVisible(true);
    })));
    runAction(stage::Sequence::create(stage::Delay::create(4.0f), stage::Call::create([this, placed, ringing] {
        if (ringing) {
            // Ends the endless bell along with the blink, since both run on this node. The blink
            // can stop in either phase, hence the explicit opacity.
            ringing->stopAllActions();
            ringing->setOpacity(0);
        }
        if (placed) placed->runAction(stage::FadeOut::create(1.0f));
        // Delayed by two seconds, so it sounds at six seconds, when input returns.
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::GREATE, 1.0f, 2.0f);
        if (knob) knob->setOpacity(255);
        stopSleepAnimation();
    })));
    runAction(stage::Sequence::create(stage::Delay::create(6.0f), stage::Call::create([this] {
        GameManager::getInstance()->endIgnoringInteractionEvents();
        if (surprise) surprise->setVisible(false);
    })));
}

void DoorKnobLayer::keyAction() {
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::DOOR_OPEN_LIGHT, 1.0f, 3.0f);
    ItemManager::getInstance()->removeItem(ItemManager::KEY_MOUSE);
    runActions(0.5f, false);
    // The five seconds are fixed and do not follow the number of frames runActions finds, so
    // adding a frame means adjusting this delay too.
    runAction(stage::Sequence::create(stage::Delay::create(5.0f), stage::Call::create([] {
        GameManager::getInstance()->createTouchBlockLayer(1.0f);
        ObjectLayer::leaveTopView();
    })));
}
