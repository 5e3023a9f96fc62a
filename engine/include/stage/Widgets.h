// Touchable interface elements: pictures, buttons, texts, sliders, edit
// boxes, panels and image menus.
//
// A widget owns one touch listener. It claims a touch that begins on it when
// it is touch-enabled, enabled, running, and shown together with all its
// ancestors; opacity plays no part, so a faded-out widget can still be
// tapped. A claimed touch reports BEGAN, MOVED for each move, and on lifting
// ENDED when the finger is still on the widget, else CANCELED.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stage/Node.h"

namespace stage {

class Touch;
class TouchListener;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchEventCallback = std::function<void(Ref*, TouchEventType)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;

    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    // A disabled widget claims no touch.
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // One callback per widget: setting another replaces it.
    void addTouchEventListener(const TouchEventCallback& callback) { _touchCallback = callback; }
    // The world point, in this widget's space, lies in (0, 0, width, height).
    bool hitTest(const Vec2& world) const;
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // True while a claimed touch is down on the widget.
    bool isHighlighted() const { return _highlighted; }

    const Vec2& getTouchBeganPosition() const { return _touchBegan; }
    const Vec2& getTouchMovePosition() const { return _touchMoved; }
    const Vec2& getTouchEndPosition() const { return _touchEnded; }

    TouchListener* getTouchListener() const { return _listener; }

protected:
    // Whether a touch beginning at this world point is ours.
    virtual bool canClaim(const Vec2& world) const;
    // Subclass steps, each run before the touch callback hears of the event.
    virtual void pressed(const Vec2& /*world*/) {}
    virtual void dragged(const Vec2& /*world*/) {}
    virtual void released(const Vec2& /*world*/, bool /*inside*/) {}
    virtual void cancelled() {}
    void fireTouchEvent(TouchEventType type);

    bool _touchEnabled = false;

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);

    bool _enabled = true;
    bool _highlighted = false;
    TouchListener* _listener = nullptr;  // retained
    TouchEventCallback _touchCallback;
    Vec2 _touchBegan, _touchMoved, _touchEnded;
};

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file);
    bool init() override;
    virtual bool init(const std::string& file);
    // Takes the picture's size when it can be read, unless a size was set
    // (by a layout or in code): a swapped picture then fills that size. A
    // missing file is logged and the size stays as it was.
    void loadTexture(const std::string& file);
    const std::string& getFileName() const { return _file; }
    void setContentSize(const Size& size) override;

private:
    std::string _file;
    bool _sizeSet = false;
};

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;
    virtual bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);
    // The size follows the normal picture unless a size was set; the others
    // are only recorded.
    void setContentSize(const Size& size) override;
    void loadTextures(const std::string& normal, const std::string& pressed = "",
                      const std::string& disabled = "");
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    const std::string& getNormalFileName() const { return _normal; }
    const std::string& getPressedFileName() const { return _pressed; }
    const std::string& getDisabledFileName() const { return _disabled; }

    void setTitleText(const std::string& text) { _title = text; }
    const std::string& getTitleText() const { return _title; }
    void setTitleFontSize(float size) { _titleFontSize = size; }
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color) { _titleColor = color; }
    const Color3B& getTitleColor() const { return _titleColor; }

private:
    std::string _normal, _pressed, _disabled;
    bool _sizeSet = false;
    std::string _title;
    float _titleFontSize = 14.f;
    Color3B _titleColor;
};

// A text label. Without an area its size is measured: each line (split at
// "\n") is as wide as the sum over its code points of 0.5 x font size for
// ASCII and 1.0 x font size for anything else; the height is lines x font
// size x 1.2, so an empty text still has one line. With an area, the size is
// the area.
class Text : public Widget {
public:
    static constexpr float DEFAULT_FONT_SIZE = 20.f;
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    virtual bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name) { _fontName = name; }
    const std::string& getFontName() const { return _fontName; }
    // A zero area goes back to the measured size.
    void setTextAreaSize(const Size& area);
    const Size& getTextAreaSize() const { return _area; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // Where the lines sit in an area; a measured text is centred in its size.
    void setHorizontalAlign(TextAlign align) { _hAlign = align; }
    TextAlign getHorizontalAlign() const { return _hAlign; }
    void setVerticalAlign(TextAlign align) { _vAlign = align; }
    TextAlign getVerticalAlign() const { return _vAlign; }

    // The measured size of a text, the rule above.
    static Size measure(const std::string& text, float fontSize);

private:
    void refreshSize();

    std::string _text;
    std::string _fontName;
    float _fontSize = DEFAULT_FONT_SIZE;
    Size _area;
    Color4B _textColor;
    TextAlign _hAlign = TextAlign::Start;
    TextAlign _vAlign = TextAlign::Start;
};

// A horizontal slider, 0 to 100. A claimed touch sets the percent from its x
// along the width, on touching down and on each move; the change is reported
// before the touch callback hears of the event. Setting the percent in code
// reports nothing.
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static Slider* create();
    bool init() override;
    void setPercent(int percent);  // clamped to 0..100
    int getPercent() const { return _percent; }
    void addEventListener(const EventCallback& callback) { _eventCallback = callback; }
    // The bar picture; gives the slider its size when it can be read.
    void loadBarTexture(const std::string& file);
    const std::string& getBarFileName() const { return _barFile; }

protected:
    void pressed(const Vec2& world) override;
    void dragged(const Vec2& world) override;

private:
    void slideTo(const Vec2& world);

    int _percent = 0;
    EventCallback _eventCallback;
    std::string _barFile;
};

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) {}
};

// A one-field text entry. Headless there is no keyboard: `typeText` stands
// in for the player typing a whole entry and confirming it. A window's
// keyboard types into the box that is editing with `insertText` and
// `deleteBackward`.
class EditBox : public Widget {
public:
    static EditBox* create(const Size& size, NineSliceSprite* background);
    ~EditBox() override;
    // The box whose keyboard is open, or null.
    static EditBox* getEditing();
    // A touch that begins outside the box being edited ends its editing, as
    // a phone's keyboard closes; the touch itself goes on.
    static void closeOnTouchOutside(const Vec2& at);
    // Told whenever a keyboard opens or closes, with the box's text then
    // (a box destroyed while editing closes it too), so that a host can
    // show and hide its own. One observer; null removes it.
    using KeyboardObserver = std::function<void(bool open, const std::string& text)>;
    static void setKeyboardObserver(KeyboardObserver observer);
    bool init() override;
    virtual bool init(const Size& size, NineSliceSprite* background);

    // Code points; 0 or less means no limit. Applies to typed text.
    void setMaxLength(int length) { _maxLength = length; }
    int getMaxLength() const { return _maxLength; }
    void setFontSize(float size) { _fontSize = size; }
    float getFontSize() const { return _fontSize; }
    void setFontColor(const Color3B& color) { _fontColor = color; }
    const Color3B& getFontColor() const { return _fontColor; }
    void setPlaceHolder(const std::string& text) { _placeHolder = text; }
    const std::string& getPlaceHolder() const { return _placeHolder; }
    void setPlaceholderFontColor(const Color3B& color) { _placeHolderColor = color; }
    const Color3B& getPlaceholderFontColor() const { return _placeHolderColor; }
    void setPlaceholderFontSize(float size) { _placeHolderFontSize = size; }
    float getPlaceholderFontSize() const { return _placeHolderFontSize; }
    void setText(const std::string& text) { _text = text; }
    const std::string& getText() const { return _text; }
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }  // not owned
    EditBoxDelegate* getDelegate() const { return _delegate; }
    NineSliceSprite* getBackground() const { return _background; }

    // Editing begins and the delegate is told; nothing when already editing.
    void openKeyboard();
    // Editing ends: the delegate hears didEnd, then return.
    void closeKeyboard();
    bool isEditing() const { return _editing; }

    // Test hook: opens if needed, sets the text clipped to the maximum
    // length, tells the delegate of the change, then ends editing.
    void typeText(const std::string& text);
    // While editing: appends what fits the maximum length, or removes the
    // last code point; the delegate hears of a change.
    void insertText(const std::string& text);
    void deleteBackward();

protected:
    void released(const Vec2& world, bool inside) override;

private:
    int _maxLength = 0;
    float _fontSize = 20.f;
    float _placeHolderFontSize = 20.f;
    Color3B _fontColor;
    Color3B _placeHolderColor{128, 128, 128};
    std::string _placeHolder;
    std::string _text;
    EditBoxDelegate* _delegate = nullptr;
    NineSliceSprite* _background = nullptr;  // a child
    bool _editing = false;
};

// A plain container widget, optionally filled with a colour.
class Panel : public Widget {
public:
    static Panel* create();
    bool init() override;
    void setBackgroundColor(const Color4B& color) {
        _background = color;
        _hasBackground = true;
    }
    void clearBackgroundColor() { _hasBackground = false; }
    bool hasBackgroundColor() const { return _hasBackground; }
    const Color4B& getBackgroundColor() const { return _background; }

private:
    Color4B _background;
    bool _hasBackground = false;
};

// One entry of a Menu: a picture that calls back when tapped.
class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Ref*)>;
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const Callback& callback);
    bool init() override;
    virtual bool init(const std::string& normal, const std::string& selected, const Callback& callback);
    void setCallback(const Callback& callback) { _callback = callback; }
    // Calls the callback with this item.
    virtual void activate();
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    bool isSelected() const { return _selected; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    const std::string& getNormalFileName() const { return _normal; }
    const std::string& getSelectedFileName() const { return _selectedFile; }

private:
    std::string _normal, _selectedFile;
    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
};

// Holds MenuItemImage children and one swallowing touch listener: a touch
// that begins on a visible, enabled item (its bounding box in the menu's
// space) is claimed, and lifting it on that same item activates it. The menu
// has no size of its own, so its anchor does not move its items.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(const std::vector<MenuItemImage*>& items);
    template <class... Items>
    static Menu* create(MenuItemImage* first, Items*... rest) {
        return create(std::vector<MenuItemImage*>{first, rest...});
    }
    ~Menu() override;
    bool init() override;
    virtual bool initWithItems(const std::vector<MenuItemImage*>& items);
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

private:
    MenuItemImage* itemAt(const Vec2& world) const;
    bool holdsItem(const MenuItemImage* item) const;

    TouchListener* _listener = nullptr;  // retained
    MenuItemImage* _selectedItem = nullptr;
    bool _enabled = true;
};

}  // namespace stage
