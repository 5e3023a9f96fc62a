// Playing in a window, with a stand-in display: the mouse as the finger,
// leaving and coming back, the arrow keys' tilt, the keyboard on the memo
// pad, and a script shown frame by frame.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "Scene/MemoLayer.h"
#include "WindowPlay.h"
#include "overlay_fixture.h"
#include "stage/Event.h"

namespace {

using Event = std::function<void(stage::DisplayInput&)>;

// Hands one queued event to each frame's poll and counts what is shown.
class FakeDisplay : public stage::Display {
public:
    std::deque<Event> events;
    int shown = 0;
    std::vector<bool> keyboard;
    void poll(stage::DisplayInput& input) override {
        if (events.empty()) return;
        Event e = events.front();
        events.pop_front();
        if (e) e(input);
    }
    void show() override { ++shown; }
    void pace(double) override {}
    void setTextInput(bool on) override { keyboard.push_back(on); }
    stage::Viewport viewport() const override { return stage::Viewport(stage::Size(640, 1136), 640, 1136); }
};

class WindowPlayTest : public overlaytest::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        auto owned = std::make_unique<FakeDisplay>();
        display = owned.get();
        window = std::make_unique<WindowPlay>(driver, std::move(owned));
    }
    void TearDown() override { window.reset(); }

    void then(Event e) { display->events.push_back(std::move(e)); }
    void idle(int frames) {
        for (int i = 0; i < frames; ++i) then(nullptr);
    }
    // Plays the queued events, one a frame, and a few frames more.
    void play() { window->run(double(display->events.size() + 5) / 60.0); }

    MemoLayer* pad() const {
        return dynamic_cast<MemoLayer*>(PlayDriver::findBelow(
            SceneManager::getInstance()->currentLayer, [](stage::Node* n) { return dynamic_cast<MemoLayer*>(n) != nullptr; }));
    }
    MemoLayer* swipeOpen() {
        then([](stage::DisplayInput& in) { in.pressed(stage::Vec2(630, 568)); });
        for (float x : {600.f, 560.f, 520.f, 500.f}) then([x](stage::DisplayInput& in) { in.moved(stage::Vec2(x, 568)); });
        then([](stage::DisplayInput& in) { in.released(stage::Vec2(500, 568)); });
        idle(30);
        play();
        return pad();
    }
    int traced(const std::string& line) const {
        int n = 0;
        for (const auto& l : driver.trace()) n += l.find(line) != std::string::npos;
        return n;
    }

    FakeDisplay* display = nullptr;
    std::unique_ptr<WindowPlay> window;
};

TEST_F(WindowPlayTest, TheMouseIsTheFingerAndEveryFrameIsShown) {
    const int before = display->shown;
    auto* memo = swipeOpen();
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(display->shown - before, 6 + 30 + 5);
}

TEST_F(WindowPlayTest, LeavingTheWindowSendsTheGameAwayOnceAndBackOnce) {
    then([](stage::DisplayInput& in) { in.hidden(); });
    then([](stage::DisplayInput& in) { in.hidden(); });  // minimised after losing focus
    then([](stage::DisplayInput& in) { in.shown(); });
    then([](stage::DisplayInput& in) { in.shown(); });
    play();
    EXPECT_EQ(traced("app    background"), 1);
    EXPECT_EQ(traced("app    foreground"), 1);
}

TEST_F(WindowPlayTest, AnArrowKeyTiltsWhileHeld) {
    std::vector<double> readings;
    auto* listener = stage::AccelerationListener::create([&](const stage::Acceleration& a) { readings.push_back(a.x); });
    stage::Engine::get().getEventDispatcher().addAccelerationListener(listener, scene);
    then([](stage::DisplayInput& in) { in.tilted(0.5); });
    idle(2);
    then([](stage::DisplayInput& in) { in.tilted(0); });
    idle(3);
    window->run(6.0 / 60.0);
    // A reading each frame while held (the first one the frame after the
    // key), then one level reading, then none.
    EXPECT_EQ(readings, (std::vector<double>{0.5, 0.5, 0.5, 0.0}));
}

TEST_F(WindowPlayTest, TheKeyboardTypesIntoTheMemoUntilReturn) {
    auto* memo = swipeOpen();
    ASSERT_NE(memo, nullptr);
    memo->getEditBox()->openKeyboard();
    then([](stage::DisplayInput& in) { in.typed("牛奶"); });
    then([](stage::DisplayInput& in) { in.typed("茶"); });
    then([](stage::DisplayInput& in) { in.erased(); });
    then([](stage::DisplayInput& in) { in.confirmed(); });
    play();
    EXPECT_FALSE(memo->getEditBox()->isEditing());
    EXPECT_EQ(memo->getMemoText()->getString(), "牛奶");
    EXPECT_EQ(display->keyboard, (std::vector<bool>{true, false}));
}

TEST_F(WindowPlayTest, AClickOutsideTheBoxEndsTypingAndGoesOnToTheGame) {
    auto* memo = swipeOpen();
    ASSERT_NE(memo, nullptr);
    memo->getEditBox()->openKeyboard();
    then([](stage::DisplayInput& in) { in.typed("a"); });
    // Inside the box (its 250 points below the top of the sheet) typing goes on.
    then([](stage::DisplayInput& in) { in.pressed(stage::Vec2(320, 1000)); });
    then([](stage::DisplayInput& in) { in.released(stage::Vec2(320, 1000)); });
    then([](stage::DisplayInput& in) { in.typed("b"); });
    then([](stage::DisplayInput& in) { in.pressed(stage::Vec2(320, 500)); });
    then([](stage::DisplayInput& in) { in.released(stage::Vec2(320, 500)); });
    play();
    EXPECT_FALSE(memo->getEditBox()->isEditing());
    EXPECT_EQ(memo->getMemoText()->getString(), "ab");
    EXPECT_EQ(memo->strokeCount(), 1);  // the touch went on to the pad
}

TEST_F(WindowPlayTest, AScriptIsShownFrameByFrameAndOnlyClosingCounts) {
    const int before = display->shown;
    then([](stage::DisplayInput& in) { in.pressed(stage::Vec2(320, 568)); });
    driver.stepFrames(3);
    EXPECT_FALSE(stage::Engine::get().isTouching());
    EXPECT_EQ(display->shown - before, 3);
    then([](stage::DisplayInput& in) { in.closed(); });
    driver.stepFrames(4);
    EXPECT_TRUE(window->isClosed());
    EXPECT_EQ(display->shown - before, 4);  // the rest runs unseen
    window->run(0);                         // and nothing is left to play by hand
}

}  // namespace
