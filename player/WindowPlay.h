// The player's desktop window: shows every frame the driver steps, in real
// time, and after any script lets the mouse, arrow keys and keyboard play.
#pragma once

#include <memory>
#include <string>

#include "stage/Audio.h"
#include "stage/Display.h"

class PlayDriver;

namespace stage {
class EditBox;
}

class WindowPlay : private stage::DisplayInput {
public:
    // A window from the drawing backend; null when none can be opened (there
    // is no display, or no backend), with `why` saying so. Sounds play when a
    // device opens.
    static std::unique_ptr<WindowPlay> open(PlayDriver& driver, std::string* why = nullptr);
    // Any display, and a sound output or none.
    WindowPlay(PlayDriver& driver, std::unique_ptr<stage::Display> display,
               std::unique_ptr<stage::SoundOutput> sound = nullptr);
    ~WindowPlay() override;

    // Plays by hand until the window is closed, or for `seconds` when positive.
    void run(double seconds);
    bool isClosed() const { return _closed; }

private:
    void frameShown();
    void followKeyboard();

    void pressed(const stage::Vec2& at) override;
    void moved(const stage::Vec2& at) override;
    void released(const stage::Vec2& at) override;
    void closed() override { _closed = true; }
    void hidden() override;
    void shown() override;
    void tilted(double x) override;
    void typed(const std::string& text) override;
    void erased() override;
    void confirmed() override;

    PlayDriver& _driver;
    std::unique_ptr<stage::Display> _window;
    std::unique_ptr<stage::SoundOutput> _sound;
    bool _byHand = false;  // input reaches the game (after a script)
    bool _closed = false;
    bool _away = false;
    bool _pressing = false;
    double _tilt = 0;
    bool _tiltChanged = false;
    stage::EditBox* _editing = nullptr;
};
