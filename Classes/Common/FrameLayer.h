// The modal message dialog: a transparent full-screen layer that takes every
// touch, with a panel that fades in, shows a message and an icon, and offers
// no button, OK, or Yes and No. It adds itself to the running scene's root.
#pragma once

#include <functional>
#include <string>

#include "Common/BaseLayer.h"

namespace stage {
class Sprite;
class Text;
class Button;
class Widget;
}  // namespace stage

class FrameLayer : public BaseLayer {
public:
    enum FrameType { NONE = 0, OK = 1, YES_NO = 2 };

    struct fileName {
        static const std::string WARNING;
        static const std::string HINT;
    };

    static const std::string EN_OK;

    // The dialog is already on screen, fading in, when this returns.
    static FrameLayer* createWithText(FrameType type, const std::string& message, const std::string& icon);

    FrameLayer();
    ~FrameLayer() override;

    bool initWithText(FrameType type, const std::string& message, const std::string& icon);

    // Replaces the Yes (OK) button's default: sound, callback, then close.
    void setTouchEvent(const std::function<void()>& callback);
    // Adds the dialog to the running scene's root at z 100, once.
    void show();

    // The dialog's own rule: fires on a tap's end whatever GameManager::isTouch
    // says, then the widget goes untouchable so it cannot fire twice.
    static void setWidgetEvent(stage::Widget* widget, const std::function<void()>& callback);

    FrameType getType() const { return _type; }
    stage::Sprite* getFrame() const { return _frame; }
    stage::Text* getText() const { return _text; }
    stage::Button* getYesButton() const { return _yes; }
    stage::Button* getNoButton() const { return _no; }

private:
    void runAnimation(bool opening);

    FrameType _type = OK;
    stage::Sprite* _frame = nullptr;
    stage::Text* _text = nullptr;
    stage::Button* _yes = nullptr;
    stage::Button* _no = nullptr;
};
