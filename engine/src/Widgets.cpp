/*
 * Implements the interface elements: pictures, buttons, texts, sliders, edit boxes and menus. A
 * Widget registers one touch listener in init(); its handlers update the touch state, call the
 * hooks pressed, dragged, released or cancelled, and then the user's touch callback. Slider and
 * EditBox do their work in those hooks, while Menu has a listener of its own and chooses among its
 * items. Edit boxes share one pointer to the box being edited, which decides who has the keyboard.
 * User code may replace callbacks or drop objects while it runs, hence the copies and the RefPtr
 * holds.
 */
#include "stage/Widgets.h"

#include <algorithm>
#include <cmath>

#include "stage/Engine.h"
#include "stage/Event.h"
#include "stage/Files.h"
#include "stage/Log.h"
#include "stage/RefPtr.h"

namespace stage {

namespace {

// Logs a missing picture; false when there is no size to take.
bool pictureSizeFor(const std::string& file, Size& size) {
    return lookUpPicture(file, size);
}

// Byte length of the first `count` code points of a UTF-8 text.
size_t utf8Prefix(const std::string& text, int count) {
    // Bytes of the form 10xxxxxx continue a code point and are not counted, so the cut never
    // splits one. For "aéb" (4 bytes) and count 2 the result is 3, the start of "b".
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) {
            if (seen == count) return i;
            ++seen;
        }
    }
    return text.size();
}

}  // namespace

// ---------------------------------------------------------------- Widget

Widget* Widget::create() { return makeObject<Widget>(); }

Widget::~Widget() {
    // The listener's lambdas capture a plain this, so it has to leave the dispatcher before the
    // widget is gone. The release pairs with the retain in init().
    if (_listener) {
        Engine::get().getEventDispatcher().removeTouchListener(_listener);
        _listener->release();
    }
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    // A repeated init() keeps the listener it has instead of registering a second one.
    if (!_listener) {
        _listener = TouchListener::create();
        _listener->retain();
        _listener->setSwallowTouches(true);
        _listener->onTouchBegan = [this](Touch* t) { return touchBegan(t); };
        _listener->onTouchMoved = [this](Touch* t) { touchMoved(t); };
        _listener->onTouchEnded = [this](Touch* t) { touchEnded(t); };
        _listener->onTouchCancelled = [this](Touch* t) { touchCancelled(t); };
        // Answers whether a touch at this point would be taken, without starting one; touchBegan()
        // applies the same test.
        _listener->wouldClaim = [this](const Vec2& at) { return canClaim(at); };
        Engine::get().getEventDispatcher().addTouchListener(_listener, this);
    }
    return true;
}

bool Widget::hitTest(const Vec2& world) const {
    const Vec2 local = convertToNodeSpace(world);
    // The test is done in the widget's own space, so its position, scale and rotation are already
    // accounted for.
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

void Widget::setSwallowTouches(bool swallow) {
    if (_listener) _listener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return _listener && _listener->isSwallowTouches(); }

bool Widget::canClaim(const Vec2& world) const {
    return _touchEnabled && _enabled && isRunning() && isVisibleOnScreen() && hitTest(world);
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (!_touchCallback) return;
    // A copy: the callback may replace itself.
    auto callback = _touchCallback;
    callback(this, type);
}

bool Widget::touchBegan(Touch* touch) {
    const Vec2 at = touch->getLocation();
    if (!canClaim(at)) return false;
    // A hook or callback may drop the last reference to this widget; the hold keeps it alive until
    // the function returns.
    const RefPtr<Ref> hold(this);
    _touchBegan = at;
    _touchMoved = at;
    _highlighted = true;
    // State first, then the subclass hook, then the user's callback, so the callback sees an
    // up-to-date widget.
    pressed(at);
    fireTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::touchMoved(Touch* touch) {
    const RefPtr<Ref> hold(this);
    _touchMoved = touch->getLocation();
    // The highlight follows the finger: it goes off when the touch leaves the widget and comes
    // back when it returns.
    _highlighted = hitTest(_touchMoved);
    dragged(_touchMoved);
    fireTouchEvent(TouchEventType::MOVED);
}

void Widget::touchEnded(Touch* touch) {
    const RefPtr<Ref> hold(this);
    _touchEnded = touch->getLocation();
    _highlighted = false;
    // Decided once before the hook runs, so released() and the callback agree even if the hook
    // moves the widget.
    const bool inside = hitTest(_touchEnded);
    released(_touchEnded, inside);
    // Lifting outside is reported as CANCELED, so ENDED can be taken as a completed tap.
    fireTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::touchCancelled(Touch* touch) {
    const RefPtr<Ref> hold(this);
    _touchEnded = touch->getLocation();
    _highlighted = false;
    cancelled();
    fireTouchEvent(TouchEventType::CANCELED);
}

// ---------------------------------------------------------------- ImageView

ImageView* ImageView::create() { return makeObject<ImageView>(); }
ImageView* ImageView::create(const std::string& file) { return makeObject<ImageView>(file); }

bool ImageView::init() { return Widget::init(); }

bool ImageView::init(const std::string& file) {
    if (!Widget::init()) return false;
    loadTexture(file);
    return true;
}

void ImageView::loadTexture(const std::string& file) {
    _file = file;
    Size size;
    // A size set by the caller wins over the picture's. Calling Widget::setContentSize directly
    // leaves _sizeSet alone, so a later picture can still change the size.
    if (pictureSizeFor(file, size) && !_sizeSet) Widget::setContentSize(size);
}

void ImageView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // From here on loadTexture() no longer changes the size.
    _sizeSet = true;
}

// ---------------------------------------------------------------- Button

Button* Button::create() { return makeObject<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return makeObject<Button>(normal, pressed, disabled);
}

bool Button::init() {
    if (!Widget::init()) return false;
    // Without this canClaim() would turn every touch down.
    _touchEnabled = true;
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    // Runs the overload without arguments, which also enables touch.
    if (!init()) return false;
    loadTextures(normal, pressed, disabled);
    return true;
}

// Just the normal picture can set the button's size.
void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
    _normal = file;
    Size size;
    // Same rule as in ImageView: an explicit size stays, and taking the picture's size does not
    // count as one.
    if (pictureSizeFor(file, size) && !_sizeSet) Widget::setContentSize(size);
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    _sizeSet = true;
}

void Button::loadTexturePressed(const std::string& file) {
    _pressed = file;
    Size ignored;
    // The size is dropped; the lookup is made so that a missing picture is logged.
    pictureSizeFor(file, ignored);
}

void Button::loadTextureDisabled(const std::string& file) {
    _disabled = file;
    Size ignored;
    pictureSizeFor(file, ignored);
}

// ---------------------------------------------------------------- Text

Text* Text::create() { return makeObject<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return makeObject<Text>(text, fontName, fontSize);
}

bool Text::init() {
    if (!Widget::init()) return false;
    refreshSize();
    return true;
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    _text = text;
    _fontName = fontName;
    _fontSize = fontSize;
    refreshSize();
    return true;
}

void Text::setString(const std::string& text) {
    _text = text;
    refreshSize();
}

void Text::setFontSize(float size) {
    _fontSize = size;
    refreshSize();
}

void Text::setTextAreaSize(const Size& area) {
    _area = area;
    refreshSize();
}

// Estimates the size without font data: an ASCII character is half the font size wide, any other
// code point the full size, and a line is 1.2 times the font size high. "Hi\nyou" at size 20 has
// lines of 20 and 30, which gives 30 x 48. Empty text still counts as one line.
Size Text::measure(const std::string& text, float fontSize) {
    float widest = 0.f;
    float width = 0.f;
    int lines = 1;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0.f;
            ++lines;
        } else if ((c & 0xC0) != 0x80) {
            width += c < 0x80 ? 0.5f * fontSize : fontSize;
        }
    }
    // The last line has no newline after it, so its width is taken into account here.
    widest = std::max(widest, width);
    return Size(widest, float(lines) * fontSize * 1.2f);
}

void Text::refreshSize() {
    const bool hasArea = _area.width > 0.f || _area.height > 0.f;
    // A text area, once set, replaces the measured size.
    setContentSize(hasArea ? _area : measure(_text, _fontSize));
}

// ---------------------------------------------------------------- Slider

Slider* Slider::create() { return makeObject<Slider>(); }

bool Slider::init() {
    if (!Widget::init()) return false;
    _touchEnabled = true;
    return true;
}

// Does not call the event callback, so a callback may call this without triggering itself.
void Slider::setPercent(int percent) { _percent = std::clamp(percent, 0, 100); }

void Slider::loadBarTexture(const std::string& file) {
    _barFile = file;
    Size size;
    if (pictureSizeFor(file, size)) setContentSize(size);
}

void Slider::pressed(const Vec2& world) { slideTo(world); }
void Slider::dragged(const Vec2& world) { slideTo(world); }

void Slider::slideTo(const Vec2& world) {
    const float width = _contentSize.width;
    // Guards the division below.
    if (width <= 0.f) return;
    const float x = convertToNodeSpace(world).x;
    // With a width of 200, x = 51 gives 25.5, which rounds to 26; x = -10 gives -5, which is
    // clamped to 0.
    const int percent = std::clamp(int(std::lround(x * 100.f / width)), 0, 100);
    // A drag that stays within the same percent reports nothing.
    if (percent == _percent) return;
    _percent = percent;
    if (_eventCallback) {
        auto callback = _eventCallback;
        callback(this, EventType::ON_PERCENTAGE_CHANGED);
    }
}

// ---------------------------------------------------------------- EditBox

EditBox* EditBox::create(const Size& size, NineSliceSprite* background) {
    return makeObject<EditBox>(size, background);
}

bool EditBox::init() { return init(Size(), nullptr); }

bool EditBox::init(const Size& size, NineSliceSprite* background) {
    if (!Widget::init()) return false;
    _touchEnabled = true;
    setContentSize(size);
    if (background) {
        _background = background;
        background->setAnchorPoint(Vec2(0.f, 0.f));
        background->setPosition(Vec2(0.f, 0.f));
        background->setContentSize(size);
        // The negative order puts the background behind the box's other children.
        addChild(background, -1);
    }
    return true;
}

namespace {
// Not an owning pointer: closeKeyboard() and the destructor clear it, so it never outlives its
// box.
EditBox* editingBox = nullptr;
EditBox::KeyboardObserver keyboardObserver;

void tellKeyboard(bool open, const std::string& text) {
    if (!keyboardObserver) return;
    auto observer = keyboardObserver;  // it may replace itself
    observer(open, text);
}

size_t utf8Count(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

EditBox::~EditBox() {
    if (editingBox == this) {
        // Cleared before the observer runs, so getEditing() no longer returns the dying box. The
        // delegate is not told.
        editingBox = nullptr;
        tellKeyboard(false, _text);
    }
}

EditBox* EditBox::getEditing() { return editingBox; }

void EditBox::closeOnTouchOutside(const Vec2& at) {
    if (editingBox && !editingBox->hitTest(at)) editingBox->closeKeyboard();
}

void EditBox::setKeyboardObserver(KeyboardObserver observer) { keyboardObserver = std::move(observer); }

void EditBox::insertText(const std::string& text) {
    if (!_editing || text.empty()) return;
    std::string added = text;
    // The limit counts code points, not bytes, and zero or less means no limit. With a limit of 5
    // and 3 already there, inserting "abcd" adds "ab".
    if (_maxLength > 0) {
        const size_t have = utf8Count(_text);
        if (have >= size_t(_maxLength)) return;
        added = added.substr(0, utf8Prefix(added, _maxLength - int(have)));
    }
    _text += added;
    const RefPtr<Ref> hold(this);
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::deleteBackward() {
    if (!_editing || _text.empty()) return;
    // Steps back over continuation bytes to the start of the last code point. "aé" is 3 bytes; the
    // index goes from 2 to 1 and the erase leaves "a".
    size_t at = _text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(_text[at]) & 0xC0) == 0x80) --at;
    _text.erase(at);
    const RefPtr<Ref> hold(this);
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::openKeyboard() {
    if (_editing) return;
    // Set before any delegate is called, so a nested openKeyboard() on this box returns at once.
    _editing = true;
    // One keyboard: opening it here closes it elsewhere.
    if (editingBox && editingBox != this) editingBox->closeKeyboard();
    editingBox = this;
    const RefPtr<Ref> hold(this);
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
    // The delegate may already have closed this box or opened another; then the observer is not
    // told that it is open.
    if (editingBox == this) tellKeyboard(true, _text);
}

void EditBox::closeKeyboard() {
    if (!_editing) return;
    // The state is cleared before the delegate calls, so a nested close does nothing and a
    // delegate may open this box again.
    _editing = false;
    if (editingBox == this) editingBox = nullptr;
    const RefPtr<Ref> hold(this);
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
    // Tested again because the first call may have removed the delegate.
    if (_delegate) _delegate->editBoxReturn(this);
    // A delegate that opened another box keeps the keyboard up for it.
    if (!_editing && !editingBox) tellKeyboard(false, _text);
}

// Replaces the whole text, unlike insertText(), and runs a full edit: begin, changed, end, return.
// The begin call is left out if the box was already being edited.
void EditBox::typeText(const std::string& text) {
    const RefPtr<Ref> hold(this);
    openKeyboard();
    _text = _maxLength > 0 ? text.substr(0, utf8Prefix(text, _maxLength)) : text;
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
    closeKeyboard();
}

void EditBox::released(const Vec2&, bool inside) {
    // Opens on release, not on press, so sliding off the box before lifting leaves the keyboard as
    // it was.
    if (inside) openKeyboard();
}

// ---------------------------------------------------------------- Panel

Panel* Panel::create() { return makeObject<Panel>(); }

bool Panel::init() { return Widget::init(); }

// ---------------------------------------------------------------- Menu

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const Callback& callback) {
    return makeObject<MenuItemImage>(normal, selected, callback);
}

bool MenuItemImage::init() { return init("", "", nullptr); }

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _normal = normal;
    _selectedFile = selected;
    _callback = callback;
    Size size;
    if (pictureSizeFor(normal, size)) setContentSize(size);
    Size ignored;
    // When both names are the same the picture has been looked up already, and a second lookup
    // would only repeat the log.
    if (selected != normal) pictureSizeFor(selected, ignored);
    return true;
}

void MenuItemImage::activate() {
    if (!_enabled || !_callback) return;
    // A copy, because the callback may replace the item's own callback while it runs.
    auto callback = _callback;
    callback(this);
}

Menu* Menu::create() { return makeObject<Menu>(); }

Menu* Menu::create(const std::vector<MenuItemImage*>& items) {
    auto* menu = new Menu();
    if (menu->initWithItems(items)) {
        // The caller gets no ownership: the menu has to be added to a parent or retained to stay
        // alive.
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

Menu::~Menu() {
    if (_listener) {
        Engine::get().getEventDispatcher().removeTouchListener(_listener);
        _listener->release();
    }
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItemImage*>& items) {
    if (!Layer::init()) return false;
    // Sizeless, so that wherever the anchor is put the items stay where they are placed.
    setContentSize(Size());
    for (auto* item : items)
        if (item) addChild(item);
    // Calling this again adds the new items but keeps the one listener.
    if (_listener) return true;
    _listener = TouchListener::create();
    _listener->retain();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t) {
        if (!_enabled || !isRunning() || !isVisibleOnScreen()) return false;
        MenuItemImage* item = itemAt(t->getLocation());
        if (!item) return false;
        // A plain pointer that lasts for the whole touch. The item can be removed meanwhile, so
        // the later handlers check holdsItem() before they use it.
        _selectedItem = item;
        item->selected();
        return true;
    };
    _listener->wouldClaim = [this](const Vec2& at) {
        return _enabled && isRunning() && isVisibleOnScreen() && itemAt(at) != nullptr;
    };
    _listener->onTouchMoved = [this](Touch* t) {
        if (!_selectedItem || !holdsItem(_selectedItem)) return;
        // Bounding boxes are in the menu's space, so the touch is converted to it first.
        const bool on = _selectedItem->getBoundingBox().containsPoint(convertToNodeSpace(t->getLocation()));
        if (on && !_selectedItem->isSelected()) _selectedItem->selected();
        if (!on && _selectedItem->isSelected()) _selectedItem->unselected();
    };
    _listener->onTouchEnded = [this](Touch* t) {
        MenuItemImage* item = _selectedItem;
        // Cleared first, so no path out of this handler leaves an old selection behind.
        _selectedItem = nullptr;
        if (!item || !holdsItem(item)) return;
        item->unselected();
        // Lifting off the item undoes its selected look but does not activate it.
        if (!item->getBoundingBox().containsPoint(convertToNodeSpace(t->getLocation()))) return;
        // The item's callback may remove the menu or the item, for example by changing the scene;
        // both stay alive until it returns.
        const RefPtr<Ref> holdMenu(this);
        const RefPtr<Ref> holdItem(item);
        item->activate();
    };
    _listener->onTouchCancelled = [this](Touch*) {
        MenuItemImage* item = _selectedItem;
        _selectedItem = nullptr;
        if (item && holdsItem(item)) item->unselected();
    };
    Engine::get().getEventDispatcher().addTouchListener(_listener, this);
    return true;
}

MenuItemImage* Menu::itemAt(const Vec2& world) const {
    const Vec2 local = convertToNodeSpace(world);
    // Topmost first: the last drawn child wins.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        // Hidden and disabled items are passed over, so an item beneath one of them can still be
        // hit.
        if (item && item->isVisible() && item->isEnabled() && item->getBoundingBox().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::holdsItem(const MenuItemImage* item) const {
    // Compares addresses only and never reads through item, so it also works for an item that has
    // been deleted.
    return std::find(_children.begin(), _children.end(), item) != _children.end();
}

}  // namespace stage
