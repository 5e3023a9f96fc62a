/*
 * Shows the in-game menu over a dimmed scene and connects its buttons to ads, scene changes,
 * dialogs and web pages. The constructor raises the menu flag, which the memo pad reads when it
 * closes, and the destructor lowers it. init() looks up the buttons, fades everything in and then
 * attaches the handlers; update() passes frames on to the ad manager while a reward ad is in a
 * certain state. The layer's tag carries a message to the destructor: once it is LEAVING, the ad
 * panel is not shown again.
 */
#include "Scene/MenuLayer.h"

#include "Common/FrameLayer.h"
#include "Common/KestScene.h"
#include "Constants/Constants.h"
#include "Constants/MessageConstants.h"
#include "Manager/AdManager.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/Hint.h"
#include "Native/NativeLauncher.h"
#include "Scene/SettingLayer.h"
#include "stage/Action.h"
#include "stage/Layout.h"
#include "stage/Widgets.h"

namespace {

constexpr float YES_VOLUME = 0.5f;
constexpr float NO_VOLUME = 0.8f;
constexpr float FADE_SECONDS = 0.5f;
constexpr uint8_t DIM_OPACITY = 204;
constexpr float PANEL_HIDE_DELAY = 0.2f;
constexpr float RETRY_BLOCK_SECONDS = 1.0f;
constexpr float MUSIC_FADE_SECONDS = 1.0f;

const std::string PRIVACY_ICON = "res/yszc.png";
const std::string PRIVACY_BADGE = "res/kfqq.png";
constexpr int PRIVACY_Z = 3;
// The package has no pictures; the icon keeps a size so it can be tapped.
const stage::Size PRIVACY_FALLBACK_SIZE(48, 48);

void yesSound() { SoundManager::getInstance()->soundEffect(SoundManager::fileName::YES_BTN, YES_VOLUME); }

void jumpWithSound(const std::string& url) {
    NativeLauncher::jumpUrl(url);
    yesSound();
}

}  // namespace

MenuLayer::MenuLayer() {
    GameManager::getInstance()->setMenuLayerFlg(true);
    AdManager::getInstance()->hideAllPanelView();
}

MenuLayer::~MenuLayer() {
    GameManager::getInstance()->setMenuLayerFlg(false);
    if (getTag() != LEAVING) AdManager::getInstance()->showPanelView();
}

MenuLayer* MenuLayer::create() { return stage::makeObject<MenuLayer>(); }

bool MenuLayer::init() {
    if (!BaseLayer::initWithColor(stage::Color4B(0, 0, 0, 0))) return false;
    layout = stage::LayoutLoader::load(Constants::MenuLayer::NAME);
    if (!layout) layout = stage::Node::create();
    addChild(layout);
    setTag(TAG);

    yesSound();

    // Gives null for a child that is missing or no widget; setWidgetEvent() skips null, so a
    // layout without some button still works.
    auto find = [this](const std::string& name) {
        return dynamic_cast<stage::Widget*>(layout->getChildByName(name));
    };
    closeButton = find(Constants::MenuLayer::CLOSE);
    backButton = find(Constants::MenuLayer::BACK);
    hintButton = find(Constants::MenuLayer::HINT);
    otherAppButton = find(Constants::MenuLayer::OTHER_APP);
    shareButton = find(Constants::MenuLayer::SHARE);
    reviewButton = find(Constants::MenuLayer::REVIEW);
    retryButton = find(Constants::MenuLayer::RETRY);
    helpButton = find(Constants::MenuLayer::HELP);
    aboutButton = find(Constants::MenuLayer::ABOUT_AS);
    settingButton = find(Constants::MenuLayer::SETTING);
    // Hidden, yet their spots still open their pages.
    if (shareButton) shareButton->setOpacity(0);
    if (aboutButton) aboutButton->setOpacity(0);

    if (retryButton) {
        auto* privacy = stage::MenuItemImage::create(PRIVACY_ICON, PRIVACY_ICON, [](stage::Ref*) {
            NativeLauncher::showYSZC();
            yesSound();
        });
        if (privacy->getContentSize().width <= 0) privacy->setContentSize(PRIVACY_FALLBACK_SIZE);
        privacy->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
        // Measured from the retry button's origin, as the menu between them sits at (0, 0); the
        // negative y puts the icon below the button. It exists only if the retry button does.
        privacy->setPosition(60, -120);
        privacy->setScale(2);
        auto* menu = stage::Menu::create(privacy);
        menu->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
        menu->setPosition(0, 0);
        retryButton->addChild(menu, PRIVACY_Z);
        auto* badge = stage::Sprite::create(PRIVACY_BADGE);
        badge->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
        // The badge is a child of the icon and shares its scale of 2, so this offset counts as
        // (128, -160) in the button's units.
        badge->setPosition(64, -80);
        privacy->addChild(badge, PRIVACY_Z);
    }

    layout->setOpacity(0);
    layout->runAction(stage::FadeTo::create(FADE_SECONDS, 255));
    AdManager::getInstance()->hideAllPanelView();
    // Taps are ignored for as long as the fade lasts, so no button reacts while half visible.
    GameManager::getInstance()->beginIgnoringInteractionEvents(FADE_SECONDS);
    setOpacity(0);
    // Layout and backdrop fade separately: the layout ends at 255, the black behind it at 204,
    // which is 80 percent, so the scene still shows through.
    runAction(stage::FadeTo::create(FADE_SECONDS, DIM_OPACITY));

    setupButtons();
    // Without this the engine would not call update().
    scheduleUpdate();
    return true;
}

void MenuLayer::setupButtons() {
    setWidgetEvent(closeButton, [this] {
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::NO_BTN, NO_VOLUME);
        close();
        AdManager::getInstance()->showIntersAd(0, false);
        // This action runs on the menu itself, which close() removes after 0.5 s; the delay of 0.2
        // s must stay shorter than that or the step is lost.
        runAction(stage::Sequence::create(stage::Delay::create(PANEL_HIDE_DELAY), stage::Call::create([] {
            AdManager::getInstance()->hideNativeMovie();
        })));
    });
    setWidgetEvent(backButton, [this] {
        SoundManager::getInstance()->stopMusic(MUSIC_FADE_SECONDS);
        SceneManager::getInstance()->sceneWithFade(SceneManager::TITLE);
        AdManager::getInstance()->hideAllPanelView();
        // Has to be set before the scene change destroys the menu, because the destructor reads it
        // to decide about the ad panel.
        setTag(LEAVING);
        yesSound();
    });
    setWidgetEvent(hintButton, [this] {
        auto* progress = ProgressManager::getInstance();
        Hint* hint = progress->getHint();
        // An open hint goes straight to provideIncentive(); a closed one, or none at all, leads to
        // the dialog that offers a movie.
        if (hint && hint->isOpen())
            progress->provideIncentive();
        else
            showFrameLayer();
        yesSound();
    });
    setWidgetEvent(otherAppButton, [] { jumpWithSound(NativeLauncher::Url::ABOUT_AS); });
    setWidgetEvent(aboutButton, [] { jumpWithSound(NativeLauncher::Url::ABOUT_AS); });
    setWidgetEvent(shareButton, [] { jumpWithSound(NativeLauncher::Url::TWITTER); });
    setWidgetEvent(reviewButton, [] { jumpWithSound(NativeLauncher::Url::MURSKEL); });
    // Nothing is reset by the tap itself. The data is cleared only in the dialog's callback,
    // before the title scene is requested. The callback captures nothing of the menu, so it does
    // not depend on the menu still being there.
    setWidgetEvent(retryButton, [] {
        yesSound();
        GameManager::getInstance()->beginIgnoringInteractionEvents(RETRY_BLOCK_SECONDS);
        auto* dialog = FrameLayer::createWithText(FrameLayer::YES_NO, MessageConstants::FrameLayer::NEW_GAME,
                                                  FrameLayer::fileName::WARNING);
        if (!dialog) return;
        dialog->setTouchEvent([] {
            ProgressManager::getInstance()->resetAllData();
            SceneManager::getInstance()->sceneWithFade(SceneManager::TITLE);
            SoundManager::getInstance()->stopMusic(MUSIC_FADE_SECONDS);
        });
    });
    setWidgetEvent(settingButton, [] {
        AdManager::getInstance()->hideNativeMovie();
        auto* root = SceneManager::getInstance()->currentLayer;
        auto* panel = SettingLayer::create();
        // Added to the running root layer and not to the menu, so the panel neither fades nor
        // disappears with the menu.
        if (root && panel) root->addChild(panel);
        yesSound();
    });
}

void MenuLayer::showFrameLayer() {
    auto* dialog = FrameLayer::createWithText(FrameLayer::YES_NO, MessageConstants::FrameLayer::HINT_MOVIE,
                                              FrameLayer::fileName::HINT);
    if (dialog) dialog->setTouchEvent([] { AdManager::getInstance()->showMovie(); });
}

void MenuLayer::update(float dt) {
    // Polled each frame, since the state lives in the ad manager and may change while the menu is
    // open; frame time is passed on only while it is 1.
    if (AdManager::RewardADState == 1) AdManager::getInstance()->menuupdate(dt);
}

void MenuLayer::close() {
    // Begun without a duration, so input stays ignored until the matching end call in the sequence
    // below. The two must stay paired, and the lock also keeps a second tap from starting another
    // close.
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    layout->runAction(stage::FadeOut::create(FADE_SECONDS));
    runAction(stage::Sequence::create(stage::FadeOut::create(FADE_SECONDS), stage::Call::create([this] {
        removeFromParent();
        // The menu may be gone by now: nothing of it is touched below.
        GameManager::getInstance()->endIgnoringInteractionEvents();
    })));
}

void MenuLayer::setWidgetEvent(stage::Widget* widget, const std::function<void()>& callback) {
    if (!widget) return;
    // The listener keeps its own copy of the callback, so callers can pass a temporary lambda. It
    // reacts to the end of a touch only, so one tap gives one call, and it skips an empty
    // function, which would throw when called.
    widget->addTouchEventListener([callback](stage::Ref*, stage::Widget::TouchEventType type) {
        if (type == stage::Widget::TouchEventType::ENDED && callback) callback();
    });
}
