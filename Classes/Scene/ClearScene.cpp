/*
 * Plays the ending as a chain of timed actions and records the clear while it is being built. init
 * fixes `complete` once, and that flag picks the panel and sentence from the layout, the end of
 * the zoom and what a tap on the sentence does. Without all pieces the way on runs from
 * showNextLayer through the panel to showFrameLayer; the ways back to the title meet in
 * sceneTransition. Widgets the layout lacks stay null and are tested before use.
 */
#include "Scene/ClearScene.h"

#include "Common/FrameLayer.h"
#include "Constants/Constants.h"
#include "Constants/MessageConstants.h"
#include "Manager/CsvManager.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Native/NativeLauncher.h"
#include "Scene/BonusListLayer.h"
#include "stage/Action.h"
#include "stage/Layout.h"
#include "stage/Widgets.h"

namespace {

// The same total that BonusListLayer compares with before it leads here; the two constants are
// separate and have to change together.
constexpr int ALL_PIECES = 8;
constexpr float BUTTON_VOLUME = 0.7f;
// The scene fade into this scene; the tune waits it out.
constexpr float TUNE_DELAY = 2.0f;
constexpr float ZOOM_DELAY = 2.0f;
constexpr float ZOOM_SECONDS = 8.0f;
constexpr float ZOOM_SCALE = 0.45f;
constexpr float SETTLE_SECONDS = 0.2f;
constexpr float SENTENCE_FADE = 1.0f;
// From the scene's creation: after the zoom and the sentence's fade.
constexpr float SENTENCE_TOUCHABLE_AT = 14.0f;
constexpr float PANEL_FADE = 1.0f;
constexpr float PANEL_HOLD = 1.0f;
constexpr float GHOST_SECONDS = 2.0f;

}  // namespace

ClearScene* ClearScene::create() { return stage::makeObject<ClearScene>(); }

bool ClearScene::init() {
    if (!Kest::Scene::init()) return false;

    // Counted before the reset below puts the pieces back.
    complete = BonusListLayer::getGingerCount() == ALL_PIECES;

    if (auto* layout = stage::LayoutLoader::load(Constants::ClearScene::NAME)) {
        addChild(layout);
        // A missing parent, a missing child and a child of another type all come out as null, so
        // the lookups below can be chained without tests in between.
        auto child = [](stage::Node* parent, const std::string& name) -> stage::Widget* {
            return parent ? dynamic_cast<stage::Widget*>(parent->getChildByName(name)) : nullptr;
        };
        background = child(layout, Constants::ClearScene::BACKGROUND);
        // REVIEW is used at two levels: with all pieces it names the panel itself, and further
        // down it names the button inside whichever panel was picked.
        panel = child(layout, complete ? Constants::ClearScene::REVIEW : Constants::ClearScene::FRAME);
        sentence = child(layout, complete ? Constants::ClearScene::GINGER : Constants::ClearScene::SENTENCE);
        reviewButton = dynamic_cast<stage::Button*>(child(panel, Constants::ClearScene::REVIEW));
        titleButton = dynamic_cast<stage::Button*>(child(panel, Constants::ClearScene::TITLE));
    }
    // Opacity hides the button but is no touch switch; showNextLayer turns its touches off
    // separately.
    if (!complete && reviewButton) reviewButton->setOpacity(0);

    setWidgetEvent(reviewButton, [this] {
        NativeLauncher::jumpUrl(NativeLauncher::Url::MURSKEL);
        sceneTransition();
    });
    setWidgetEvent(sentence, [this] { showNextLayer(); });
    setWidgetEvent(titleButton, [this] { sceneTransition(); });
    setWidgetEvent(panel, [this] { sceneTransition(); });

    // Has to follow the lookups above, because runAnimation copies `complete` and `sentence` into
    // its actions.
    runAnimation();
    NativeLauncher::hideHeaderBanner();
    NativeLauncher::hideFooterBanner();
    SoundManager::getInstance()->stopMusic();

    auto* progress = ProgressManager::getInstance();
    progress->complateCondition(ProgressManager::CLEAR);
    progress->resetGingerBread();
    // One save covers both the recorded clear and the pieces that were put back.
    CsvManager::getInstance()->saveAll();

    runAction(stage::Sequence::create(stage::Delay::create(TUNE_DELAY), stage::Call::create([] {
        SoundManager::getInstance()->play(SoundManager::fileName::BGM_STAGE_CLEAR, SoundManager::BMG_CLEAR_VOLUME);
    })));
    return true;
}

// Zooms the background to 0.45 over 8 seconds, then settles it within 0.2 seconds and starts the
// sentence's fade. A separate timer on the scene makes the sentence touchable, so that happens
// even when there is no background to zoom.
void ClearScene::runAnimation() {
    const bool all = complete;
    auto* text = sentence;
    if (background) {
        auto* back = background;
        background->runAction(stage::Sequence::create(
            stage::Delay::create(ZOOM_DELAY), stage::ScaleTo::create(ZOOM_SECONDS, ZOOM_SCALE),
            stage::Call::create([back, text, all] {
                // With all pieces the picture slides to a fixed point. Otherwise the target is the
                // place it already has, so the move changes nothing and only the scaling to 2.5 is
                // seen.
                const stage::Vec2 to = all ? stage::Vec2(-680, 120) : back->getPosition();
                back->runAction(stage::Spawn::create(stage::MoveTo::create(SETTLE_SECONDS, to),
                                                     stage::ScaleTo::create(SETTLE_SECONDS, all ? 1.47f : 2.5f)));
                // This wait starts together with the settling, not after it: the 0.1 seconds of
                // the incomplete ending end while the picture is still scaling.
                if (text)
                    text->runAction(stage::Sequence::create(stage::Delay::create(all ? 2.0f : 0.1f),
                                                            stage::FadeIn::create(SENTENCE_FADE)));
            })));
    }
    // The sentence is fully in at about 2 + 8 + 2 + 1 = 13 seconds with all pieces and at 2 + 8 +
    // 0.1 + 1 = 11.1 without, so 14 comes after both.
    runAction(stage::Sequence::create(stage::Delay::create(SENTENCE_TOUCHABLE_AT), stage::Call::create([text] {
        if (text) text->setTouchEnabled(true);
    })));
}

void ClearScene::showNextLayer() {
    // Switched off first, so that a second tap cannot start the panel's sequence or the scene
    // change again.
    if (sentence) sentence->setTouchEnabled(false);
    if (complete) {
        sceneTransition();
        return;
    }
    if (!panel) {
        showFrameLayer();
        return;
    }
    panel->runAction(stage::Sequence::create(stage::FadeTo::create(PANEL_FADE, 255), stage::Delay::create(PANEL_HOLD),
                                             stage::Call::create([this] {
                                                 // The panel and its buttons stop reacting before the
                                                 // ghost appears. Of these, showFrameLayer gives
                                                 // touches back to the title button alone.
                                                 if (reviewButton) reviewButton->setTouchEnabled(false);
                                                 if (titleButton) titleButton->setTouchEnabled(false);
                                                 panel->setTouchEnabled(false);
                                                 showFrameLayer();
                                             })));
}

void ClearScene::showFrameLayer() {
    // Input is ignored for as long as the delay below lasts, so nothing can be tapped between the
    // ghost's sound and the dialog.
    GameManager::getInstance()->beginIgnoringInteractionEvents(GHOST_SECONDS);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::GHOST, 1.0f);
    runAction(stage::Sequence::create(stage::Delay::create(GHOST_SECONDS), stage::Call::create([this] {
        FrameLayer::createWithText(FrameLayer::OK, MessageConstants::FrameLayer::GINGER,
                                   FrameLayer::fileName::WARNING);
        // The invisible review button stays untouchable: a tap on nothing
        // the player can see must not open the store.
        if (titleButton) titleButton->setTouchEnabled(true);
    })));
}

void ClearScene::sceneTransition() {
    SoundManager::getInstance()->stopMusic();
    SceneManager::getInstance()->sceneWithFade(SceneManager::TITLE);
}

void ClearScene::setWidgetEvent(stage::Widget* widget, const std::function<void()>& callback) {
    if (!widget) return;
    // Chosen when the listener is attached, by comparing with the member, so `sentence` has to be
    // set before this is called for it. The listener keeps copies of the volume and the callback.
    const float volume = widget == sentence ? 0.0f : BUTTON_VOLUME;
    widget->addTouchEventListener([callback, volume](stage::Ref*, stage::Widget::TouchEventType type) {
        if (type != stage::Widget::TouchEventType::ENDED) return;
        if (callback) callback();
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::YES_BTN, volume);
    });
}
