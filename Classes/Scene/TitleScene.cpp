/*
 * Builds the title from its layout and runs a timed chain: runIntro fades the cover out, reveal
 * fades in the name and badge, and only then does the cover accept taps. The cover image thus
 * serves twice, first as a curtain and then as the tap area for the whole scene. A tap leads to
 * sceneTransition, which asks SceneManager for the game scene.
 */
#include "Scene/TitleScene.h"

#include "Common/BaseLayer.h"
#include "Constants/Constants.h"
#include "Manager/AdManager.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Native/NativeLauncher.h"
#include "stage/Action.h"
#include "stage/Layout.h"
#include "stage/Widgets.h"

namespace {

// How long the scene manager's fade into the title takes; the intro waits it out.
constexpr float SCENE_FADE_SECONDS = 2.0f;
constexpr float COVER_FADE_SECONDS = 2.0f;
constexpr float WHITE_FADE_SECONDS = 3.0f;
constexpr float TITLE_BTN_VOLUME = 0.7f;

}  // namespace

TitleScene* TitleScene::create() { return stage::makeObject<TitleScene>(); }

bool TitleScene::init() {
    if (!Kest::Scene::init()) return false;

    SoundManager::getInstance();
    AdManager::getInstance();

    // Without a layout the four pointers stay null; later uses check them, so the scene still
    // opens, with music but no way to tap on.
    if (auto* layout = stage::LayoutLoader::load(Constants::TitleScene::NAME)) {
        addChild(layout);
        _load = dynamic_cast<stage::Button*>(layout->getChildByName(Constants::TitleScene::LOAD_GAME));
        _name = dynamic_cast<stage::Button*>(layout->getChildByName(Constants::TitleScene::TITLE_NAME));
        _fade = dynamic_cast<stage::ImageView*>(layout->getChildByName(Constants::TitleScene::FADE));
        _challenge = dynamic_cast<stage::ImageView*>(layout->getChildByName(Constants::TitleScene::CHALLENGE));
    }

    const bool cleared = ProgressManager::getInstance()->getCondition(ProgressManager::CLEAR)->isComplate();
    if (_load) {
        if (auto* ginger = _load->getChildByName(Constants::TitleScene::GINGER)) ginger->setVisible(cleared);
    }
    // Visibility decides whether the badge can appear at all; reveal runs its fade either way, and
    // on a hidden badge that shows nothing.
    if (_challenge) _challenge->setVisible(cleared);

    // Built during the scene manager's fade (a root already runs): wait for
    // the fade to end. At launch nothing has run yet.
    runIntro(SceneManager::getInstance()->currentLayer ? SCENE_FADE_SECONDS : 0.0f);

    NativeLauncher::hideHeaderBanner();
    NativeLauncher::hideFooterBanner();
    return true;
}

// With a delay of 2 s the cover is gone at 4 s, the name is fully in at 7 s and taps count from
// 7.4 s. With no delay, each comes 2 s earlier.
void TitleScene::runIntro(float delay) {
    setWidgetEvent(_fade, [this] {
        // The transition goes first because it stops the title music; the tap sound starts after
        // that.
        sceneTransition(SceneManager::GAME);
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::TITLE_BTN, TITLE_BTN_VOLUME);
    });
    // Off until reveal turns it on, so a tap during the intro cannot start the game.
    if (_fade) _fade->setTouchEnabled(false);

    runAction(stage::Sequence::create(stage::Delay::create(delay), stage::Call::create([] {
        SoundManager::getInstance()->play(SoundManager::fileName::BGM_TITLE, SoundManager::BMG_TITLE_VOLUME);
    })));

    if (_fade) {
        _fade->setOpacity(255);
        _fade->runAction(stage::Sequence::create(stage::Delay::create(delay),
                                                 stage::FadeOut::create(COVER_FADE_SECONDS),
                                                 stage::Call::create([this] { reveal(); })));
    } else {
        // No cover to fade, so the scene itself waits out the same time and reveal comes at the
        // same moment.
        runAction(stage::Sequence::create(stage::Delay::create(delay + COVER_FADE_SECONDS),
                                          stage::Call::create([this] { reveal(); })));
    }
}

void TitleScene::reveal() {
    if (_challenge)
        _challenge->runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::FadeIn::create(2.0f)));
    if (_name) {
        _name->runAction(stage::Sequence::create(
            stage::Delay::create(1.0f), stage::EaseInOut::create(stage::FadeIn::create(2.0f), 2.0f),
            stage::Delay::create(0.2f), stage::Call::create([] {}), stage::Delay::create(0.2f),
            stage::Call::create([this] {
                if (_fade) _fade->setTouchEnabled(true);
            })));
    } else if (_fade) {
        // With no name to wait for, taps are accepted at once.
        _fade->setTouchEnabled(true);
    }
}

void TitleScene::sceneTransition(SceneManager::SceneType type) {
    // Held until the callback below, after the next scene has been requested, so a second tap
    // cannot start another transition. Each begin needs its matching end, or input stays blocked.
    GameManager::getInstance()->beginIgnoringInteractionEvents();

    auto* white = BaseLayer::create(stage::Color4B(255, 255, 255, 255));
    // Created opaque, so it is cleared first; otherwise the screen would turn white at once
    // instead of over the fade.
    white->setOpacity(0);

    if (type == SceneManager::GAME) SoundManager::getInstance()->stopMusic();

    // `type` is captured by value, since this call has long returned when the callback runs.
    white->runAction(stage::Sequence::create(stage::FadeIn::create(WHITE_FADE_SECONDS), stage::Call::create([type] {
        SceneManager::getInstance()->sceneWithFade(type, SCENE_FADE_SECONDS);
        GameManager::getInstance()->endIgnoringInteractionEvents();
    })));
    addChild(white);
}

void TitleScene::setWidgetEvent(stage::Widget* widget, const std::function<void()>& callback) {
    // A widget missing from the layout is passed over, so callers need not check for it.
    if (!widget) return;
    widget->addTouchEventListener([callback](stage::Ref*, stage::Widget::TouchEventType type) {
        if (type == stage::Widget::TouchEventType::ENDED && callback) callback();
    });
}
