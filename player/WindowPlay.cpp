/*
 * Joins the stepping driver to a desktop window in both directions. Each frame the driver shows
 * comes to frameShown, which draws, paces and polls; the poll calls back the input methods, which
 * pass touches, typing and focus changes to the driver or the edit box. run sets _byHand and steps
 * single frames, so that input reaches the game; until then polling takes in nothing but the
 * close.
 */
#include "WindowPlay.h"

#include <cmath>

#include "PlayDriver.h"
#include "stage/Audio.h"
#include "stage/Backends.h"
#include "stage/Engine.h"
#include "stage/Log.h"
#include "stage/Widgets.h"

namespace {

// While a script plays, only closing the window counts.
class CloseOnly : public stage::DisplayInput {
public:
    explicit CloseOnly(bool& closed) : _closed(closed) {}
    void closed() override { _closed = true; }

private:
    bool& _closed;
};

}  // namespace

std::unique_ptr<WindowPlay> WindowPlay::open(PlayDriver& driver, std::string* why) {
    const stage::DrawingBackend* backend = stage::drawingBackend();
    if (!backend) {
        if (why) *why = stage::drawingBackendProblem();
        return nullptr;
    }
    auto& log = stage::LogCapture::get();
    // Marks where the log ends before the attempt, so that an older "window: " line is not taken
    // for this failure's reason. If several new lines match, the last one wins.
    const size_t logged = log.lines().size();
    auto window = backend->openWindow("Vanterhall", stage::Size(640, 1136));
    if (!window) {
        // The backend logs why as "window: ...".
        static const std::string prefix = "window: ";
        for (size_t i = logged; why && i < log.lines().size(); ++i)
            if (log.lines()[i].rfind(prefix, 0) == 0) *why = log.lines()[i].substr(prefix.size());
        return nullptr;
    }
    return std::make_unique<WindowPlay>(driver, std::move(window), backend->openSoundOutput());
}

WindowPlay::WindowPlay(PlayDriver& driver, std::unique_ptr<stage::Display> display,
                       std::unique_ptr<stage::SoundOutput> sound)
    : _driver(driver), _window(std::move(display)), _sound(std::move(sound)) {
    if (_sound) stage::Audio::get().setOutput(_sound.get());
    _driver.onShow = [this] { frameShown(); };
}

WindowPlay::~WindowPlay() {
    // The hook captures this, and Audio was given a bare pointer to _sound, so both must be
    // cleared before the members go.
    _driver.onShow = nullptr;
    if (_sound) stage::Audio::get().setOutput(nullptr);
    _window->setTextInput(false);
}

void WindowPlay::frameShown() {
    if (_closed) return;  // the rest of a script runs without showing
    _window->show();
    _window->pace(stage::Engine::get().getAnimationInterval());
    if (_byHand) {
        _window->poll(*this);
    } else {
        CloseOnly input(_closed);
        _window->poll(input);
    }
}

void WindowPlay::run(double seconds) {
    _byHand = true;
    // Real frames, so that a game paused in the background still counts down.
    const long frames = seconds > 0 ? std::lround(seconds / stage::Engine::get().getAnimationInterval()) : -1;
    // A count of -1 means no limit. At 1/60 s a frame, 2.5 seconds make 150 frames; less than half
    // a frame rounds to 0 and plays none.
    for (long i = 0; !_closed && (frames < 0 || i < frames); ++i) {
        followKeyboard();
        // A tilt that is held is sent again each frame. _tiltChanged lets a return to 0 through
        // once, after which nothing more is sent.
        if (_tilt != 0 || _tiltChanged) {
            stage::Acceleration a;
            a.x = _tilt;
            a.z = -1;
            a.timestamp = _driver.now();
            stage::Engine::get().setAcceleration(a);
            _tiltChanged = false;
        }
        _driver.stepFrames(1);
    }
}

void WindowPlay::followKeyboard() {
    stage::EditBox* now = stage::EditBox::getEditing();
    if (now == _editing) return;
    _editing = now;
    _window->setTextInput(now != nullptr);
}

void WindowPlay::pressed(const stage::Vec2& at) {
    stage::EditBox::closeOnTouchOutside(at);
    followKeyboard();
    _pressing = true;
    _driver.press(at.x, at.y);
}

void WindowPlay::moved(const stage::Vec2& at) {
    if (_pressing) _driver.move(at.x, at.y);
}

void WindowPlay::released(const stage::Vec2& at) {
    if (!_pressing) return;
    _pressing = false;
    _driver.lift(at.x, at.y);
}

void WindowPlay::hidden() {
    if (_away) return;
    _away = true;
    // The press is forgotten without a lift, so moves and a release that come later are dropped
    // until the next press.
    _pressing = false;
    _driver.background();
}

void WindowPlay::shown() {
    if (!_away) return;
    _away = false;
    _driver.foreground();
}

void WindowPlay::tilted(double x) {
    _tilt = x;
    _tiltChanged = true;
}

void WindowPlay::typed(const std::string& text) {
    followKeyboard();
    if (_editing) _editing->insertText(text);
}

void WindowPlay::erased() {
    followKeyboard();
    if (_editing) _editing->deleteBackward();
}

void WindowPlay::confirmed() {
    followKeyboard();
    if (_editing) _editing->closeKeyboard();
    // Looks again after the close, so that text input follows at once and not in the next frame.
    followKeyboard();
}
