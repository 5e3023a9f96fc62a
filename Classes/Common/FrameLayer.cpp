/*
 * Builds a modal dialog from a layout file, puts it on the current root layer and fades it in and
 * out. The frame sprite is taken out of the loaded layout and made the dialog's child, and its
 * text and buttons are looked up inside it. A button tap goes through this class's setWidgetEvent
 * to runAnimation(false), whose last step removes the dialog from its parent. The constructor
 * hides the native movie; the end of the closing fade and the destructor both ask for the panel
 * again. Frame, text and button pointers stay null when the layout lacks the part, so their uses
 * are checked.
 */
#include "Common/FrameLayer.h"

#include "Common/KestScene.h"
#include "Constants/Constants.h"
#include "Constants/MessageConstants.h"
#include "Manager/AdManager.h"
#include "Manager/GameManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "stage/Action.h"
#include "stage/Layout.h"
#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/RefPtr.h"
#include "stage/Widgets.h"

const std::string FrameLayer::fileName::WARNING = "quendrivel-warning-3-240.png";
const std::string FrameLayer::fileName::HINT = "quendrivel-light-bulb-18-240-2.png";
const std::string FrameLayer::EN_OK = "OK";

namespace {

constexpr int DIALOG_Z = 100;
// Serves as both the fade time and the touch block time, so the two stay equal.
constexpr float FADE_SECONDS = 1.0f;
constexpr float YES_VOLUME = 0.5f;
constexpr float NO_VOLUME = 0.8f;
constexpr float GINGER_TEXT_SCALE = 1.2f;

}  // namespace

FrameLayer* FrameLayer::createWithText(FrameType type, const std::string& message, const std::string& icon) {
    auto* dialog = new FrameLayer();
    if (dialog->initWithText(type, message, icon)) {
        // initWithText has already added the dialog to the root, whose reference keeps it alive
        // once the pool lets go; with no root it is freed then.
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

// Whatever panel was up would sit on top of the dialog.
FrameLayer::FrameLayer() { AdManager::getInstance()->hideNativeMovie(); }

// Covers a dialog removed without its closing fade, for example together with its root.
FrameLayer::~FrameLayer() { AdManager::getInstance()->showPanelView(); }

bool FrameLayer::initWithText(FrameType type, const std::string& message, const std::string& icon) {
    if (!BaseLayer::initWithColor(stage::Color4B(0, 0, 0, 0))) return false;

    auto* layout = stage::LayoutLoader::load(Constants::FrameLayer::NAME);
    if (layout) _frame = dynamic_cast<stage::Sprite*>(layout->getChildByName(Constants::FrameLayer::FRAME));
    // Moved over to the dialog below; held while it has no parent.
    const stage::RefPtr<stage::Sprite> frameHeld(_frame);
    if (_frame) {
        _frame->removeFromParent();
        _frame->setOpacity(0);
        _text = dynamic_cast<stage::Text*>(_frame->getChildByName(Constants::FrameLayer::TEXT));
        _yes = dynamic_cast<stage::Button*>(_frame->getChildByName("Yes"));
        _no = dynamic_cast<stage::Button*>(_frame->getChildByName("No"));
    }

    _type = type;

    if (_text) _text->setString(message);
    if (_frame) {
        if (auto* image = dynamic_cast<stage::ImageView*>(_frame->getChildByName(Constants::FrameLayer::IMAGE)))
            image->loadTexture(icon);
    }

    // This is the class's own setWidgetEvent, which hides the inherited one, so the buttons answer
    // even while GameManager::isTouch is set. By default Yes and No both just close, with
    // different sounds.
    setWidgetEvent(_yes, [this] {
        runAnimation(false);
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::YES_BTN, YES_VOLUME);
    });
    setWidgetEvent(_no, [this] {
        runAnimation(false);
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::NO_BTN, NO_VOLUME);
    });

    switch (_type) {
        case NONE:
            if (_yes) _yes->setVisible(false);
            if (_no) _no->setVisible(false);
            // With both buttons hidden the text moves to mid-height, y 150 in a frame 300 high.
            if (_text && _frame) _text->setPositionY(_frame->getContentSize().height / 2);
            break;
        case OK:
            if (_no) _no->setVisible(false);
            if (_yes) {
                if (_frame) _yes->setPositionX(_frame->getContentSize().width / 2);
                _yes->setTitleText(EN_OK);
            }
            break;
        case YES_NO:
            break;
        default:
            stage::log("FrameLayer: 未定義のタイプです。(%d)", static_cast<int>(_type));
            break;
    }

    setOpacity(0);
    runAnimation(true);

    if (_frame) addChild(_frame);

    show();

    if (_text && (message == MessageConstants::FrameLayer::GINGER || message == MessageConstants::FrameLayer::EN_GINGER))
        _text->setScale(_text->getScale() * GINGER_TEXT_SCALE);
    return true;
}

void FrameLayer::show() {
    // initWithText already calls this, so a later call finds a parent and stops here instead of
    // adding the dialog twice.
    if (getParent()) return;
    auto* root = SceneManager::getInstance()->currentLayer;
    if (!root) {
        stage::log("FrameLayer: 表示先のレイヤーがありません。");
        return;
    }
    root->addChild(this, DIALOG_Z);
}

void FrameLayer::setTouchEvent(const std::function<void()>& callback) {
    // The callback runs while the dialog is still in place, before the closing fade starts. The No
    // button keeps its default.
    setWidgetEvent(_yes, [this, callback] {
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::YES_BTN, YES_VOLUME);
        if (callback) callback();
        runAnimation(false);
    });
}

void FrameLayer::setWidgetEvent(stage::Widget* widget, const std::function<void()>& callback) {
    if (!widget) return;
    widget->addTouchEventListener([widget, callback](stage::Ref*, stage::Widget::TouchEventType type) {
        if (type != stage::Widget::TouchEventType::ENDED) return;
        if (callback) callback();
        // Done after the callback, so the widget ends up off whatever the callback set.
        widget->setTouchEnabled(false);
    });
}

void FrameLayer::runAnimation(bool opening) {
    GameManager::getInstance()->createTouchBlockLayer(FADE_SECONDS);
    // Closing turns both buttons off at once, so No cannot follow Yes during the fade.
    if (_yes) _yes->setTouchEnabled(opening);
    if (_no) _no->setTouchEnabled(opening);

    // Without a panel the dialog itself carries the timing, so it still goes.
    stage::Node* target = _frame ? static_cast<stage::Node*>(_frame) : this;
    target->runAction(stage::Sequence::create(stage::FadeTo::create(FADE_SECONDS, opening ? 255 : 0),
                                              stage::Call::create([this, opening] {
                                                  if (opening) return;
                                                  AdManager::getInstance()->showPanelView();
                                                  // Kept last, since the parent may hold the final
                                                  // reference and the dialog may be destroyed here.
                                                  removeFromParent();
                                              })));
}
