/*
 * Loads the panel's layout, finds its widgets by name and hands the sliders to setupSlider, which
 * must run before the first update because it also sets musicFactor. From then on update sets the
 * music level from its slider and snaps both sliders each frame. Tapping the close button stores
 * both values, then fades the layout out and removes the layer.
 */
#include "Scene/SettingLayer.h"

#include <string>

#include "Constants/Constants.h"
#include "Manager/AdManager.h"
#include "Manager/DataManager.h"
#include "Manager/MemoManager.h"
#include "Manager/SoundManager.h"
#include "stage/Action.h"
#include "stage/Audio.h"
#include "stage/Layout.h"
#include "stage/Log.h"
#include "stage/Widgets.h"

namespace {

constexpr int STEP = 10;
constexpr int FULL = 100;
constexpr float FADE_SECONDS = 1.0f;
constexpr float PANEL_HIDE_DELAY = 0.2f;
constexpr float NO_VOLUME = 0.8f;

}  // namespace

// The swipe would slide the memo pad in over the panel.
SettingLayer::SettingLayer() {
    // Hidden here and again by init after PANEL_HIDE_DELAY, so an advert that turns up in between
    // goes too.
    AdManager::getInstance()->hideNativeMovie();
    MemoManager::getInstance()->enabled = false;
}

SettingLayer::~SettingLayer() {
    // Undone in the destructor rather than in close, so the memo swipe also comes back when the
    // layer goes with its scene.
    AdManager::getInstance()->showPanelView();
    MemoManager::getInstance()->enabled = true;
}

SettingLayer* SettingLayer::create() { return stage::makeObject<SettingLayer>(); }

bool SettingLayer::init() {
    if (!BaseLayer::initWithColor(stage::Color4B(0, 0, 0, 0))) return false;
    layout = stage::LayoutLoader::load(Constants::SettingLayer::NAME);
    // An empty node stands in for a missing layout: the lookups below then find nothing, and close
    // still has a node to fade.
    if (!layout) layout = stage::Node::create();
    addChild(layout);
    layout->setOpacity(0);
    layout->runAction(stage::FadeIn::create(FADE_SECONDS));

    seSlider = dynamic_cast<stage::Slider*>(layout->getChildByName(Constants::SettingLayer::SE));
    bgmSlider = dynamic_cast<stage::Slider*>(layout->getChildByName(Constants::SettingLayer::BGM));
    closeButton = dynamic_cast<stage::Widget*>(layout->getChildByName(Constants::SettingLayer::CLOSE));
    setWidgetEvent(closeButton, [this] { close(); });

    setupSlider();
    scheduleUpdate();
    runAction(stage::Sequence::create(stage::Delay::create(PANEL_HIDE_DELAY), stage::Call::create([] {
        AdManager::getInstance()->hideNativeMovie();
    })));
    return true;
}

void SettingLayer::setupSlider() {
    auto* data = DataManager::getInstance();
    const std::pair<stage::Slider*, int> sliders[] = {{seSlider, data->getSeVolume()},
                                                      {bgmSlider, data->getBgmVolume()}};
    for (const auto& entry : sliders) {
        // A plain variable: a lambda may not capture a structured binding.
        stage::Slider* slider = entry.first;
        if (!slider) continue;
        slider->setPercent(entry.second);
        setSliderLabel(slider);
        // Captures the slider alone; settle is static, so the listener needs no pointer to the
        // layer.
        slider->addTouchEventListener([slider](stage::Ref*, stage::Widget::TouchEventType type) {
            if (type == stage::Widget::TouchEventType::MOVED) settle(slider);
        });
    }
    // The level that a full slider stands for. Left at its initial 0, update would mute the music.
    musicFactor = SoundManager::getInstance()->getDefaultBgmVolume();
}

// Integer division drops the units, so the order matters: multiplying first would give the percent
// back unchanged.
int SettingLayer::snapped(int percent) { return percent / STEP * STEP; }

void SettingLayer::setSliderLabel(stage::Slider* slider) {
    if (!slider) return;
    if (auto* label = dynamic_cast<stage::Text*>(slider->getChildByName(Constants::SettingLayer::LABEL)))
        label->setString(std::to_string(snapped(slider->getPercent())) + " %");
}

void SettingLayer::settle(stage::Slider* slider) {
    if (!slider) return;
    setSliderLabel(slider);
    slider->setPercent(snapped(slider->getPercent()));
}

void SettingLayer::update(float) {
    auto& audio = stage::Audio::get();
    stage::log("%f default", musicFactor);
    stage::log("%f", audio.getMusicVolume());
    const int bgm = bgmSlider ? bgmSlider->getPercent() : FULL;
    // With a factor of 0.5, a slider at 40 gives 0.5 * 40 / 100 = 0.2. The product is a float
    // before it is divided, so nothing is truncated. A missing slider counts as full.
    audio.setMusicVolume(bgm == FULL ? musicFactor : musicFactor * bgm / FULL);
    settle(seSlider);
    settle(bgmSlider);
}

void SettingLayer::close() {
    // The fade lasts a second; a second tap in that time would save again and start another fade.
    if (closeButton) closeButton->setTouchEnabled(false);
    auto* data = DataManager::getInstance();
    if (seSlider) data->saveSeVolume(seSlider->getPercent());
    if (bgmSlider) data->saveBgmVolume(bgmSlider->getPercent());
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::NO_BTN, NO_VOLUME);
    layout->runAction(stage::Sequence::create(stage::FadeOut::create(FADE_SECONDS),
                                              stage::Call::create([this] { removeFromParent(); })));
}
