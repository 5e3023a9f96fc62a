// What a host that calls from several threads and runs at its own rate
// relies on: a log that any thread may write, queued host work that runs in
// bounded shares and even while the animation is stopped, real-time
// advancing in fixed frames, and the keyboard's open and close.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core_support.h"
#include "stage/Engine.h"
#include "stage/Host.h"
#include "stage/Log.h"
#include "stage/Widgets.h"

using stage::Engine;
using stage::HostBridge;
using stage::LogCapture;

namespace {

class HostThreads : public coretest::EngineTest {
protected:
    void SetUp() override {
        coretest::EngineTest::SetUp();
        HostBridge::get().reset();
        HostBridge::get().setMainThread(std::thread::id());
    }
    void TearDown() override {
        LogCapture::get().setSink(nullptr);
        LogCapture::get().setRedeliver(false);
        LogCapture::get().setKeep(true);
        LogCapture::get().clear();
        HostBridge::get().reset();
        HostBridge::get().setMainThread(std::thread::id());
        stage::EditBox::setKeyboardObserver(nullptr);
        coretest::EngineTest::TearDown();
    }

    // Runs `body(thread index)` on `count` threads at once (all wait for the
    // last to be ready), and waits for them.
    template <class Body>
    static void onThreads(int count, Body body) {
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < count; ++t)
            threads.emplace_back([t, count, &ready, &body] {
                ++ready;
                while (ready.load() < count) std::this_thread::yield();
                body(t);
            });
        for (auto& thread : threads) thread.join();
    }

    // Lines of one thread (prefix "tN "), in the order they were kept.
    static std::vector<int> numbersOf(const std::vector<std::string>& lines, int thread) {
        std::vector<int> out;
        const std::string prefix = "t" + std::to_string(thread) + " ";
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0) out.push_back(std::stoi(line.substr(prefix.size())));
        return out;
    }
};

constexpr int kCalls = 20000;

// Two threads logging at once, as two host threads that ask before start
// do: every line kept whole and in its thread's order.
TEST_F(HostThreads, TwoThreadsLogAtOnceAndNothingIsLost) {
    onThreads(2, [](int t) {
        for (int i = 0; i < kCalls; ++i) stage::log("t%d %d", t, i);
    });
    const auto lines = LogCapture::get().snapshot();
    ASSERT_EQ(lines.size(), size_t(2 * kCalls));
    for (int t = 0; t < 2; ++t) {
        const auto numbers = numbersOf(lines, t);
        ASSERT_EQ(numbers.size(), size_t(kCalls));
        for (int i = 0; i < kCalls; ++i) ASSERT_EQ(numbers[size_t(i)], i);
    }
}

// Before a host names the main thread, the bridge logs on the calling
// thread: a query for a native nobody exported, from two threads.
TEST_F(HostThreads, QueriesBeforeAMainThreadIsNamedLogSafelyFromTwoThreads) {
    std::atomic<int> sunk{0};
    LogCapture::get().setSink([&](const std::string&) { ++sunk; });
    onThreads(2, [](int) {
        for (int i = 0; i < kCalls / 4; ++i) {
            bool answer = true;
            HostBridge::get().queryNative("isJapan", answer);
        }
    });
    EXPECT_EQ(LogCapture::get().snapshot().size(), size_t(kCalls / 2));
    EXPECT_EQ(sunk.load(), kCalls / 2);
}

// A sink that logs while it runs (a host's listener that calls back in, or
// the line saying it threw) gets those lines once it has returned, in
// order; lines logged while it handles those are not handed back.
TEST_F(HostThreads, LinesLoggedInsideTheSinkReachItAfterItReturns) {
    std::vector<std::string> seen;
    int depth = 0, deepest = 0;
    LogCapture::get().setRedeliver(true);
    LogCapture::get().setSink([&](const std::string& line) {
        deepest = std::max(deepest, ++depth);
        seen.push_back(line);
        if (line == "ping") {
            stage::log("pong 1");
            stage::log("pong 2");
        } else if (line.rfind("pong", 0) == 0) {
            stage::log("echo of %s", line.c_str());
        }
        --depth;
    });
    stage::log("ping");
    stage::log("after");
    EXPECT_EQ(seen, (std::vector<std::string>{"ping", "pong 1", "pong 2", "after"}));
    EXPECT_EQ(deepest, 1) << "the sink is never entered twice";
    EXPECT_TRUE(LogCapture::get().contains("echo of pong 2")) << "still kept";

    // Without redelivery the sink sees none of its own lines, as before.
    seen.clear();
    LogCapture::get().setRedeliver(false);
    stage::log("ping");
    EXPECT_EQ(seen, std::vector<std::string>{"ping"});
}

// The sink runs on the thread that logged; each thread's own lines come back
// to it there.
TEST_F(HostThreads, RedeliveryKeepsToEachThread) {
    std::mutex mutex;
    std::vector<std::string> seen;
    LogCapture::get().setKeep(false);
    LogCapture::get().setRedeliver(true);
    LogCapture::get().setSink([&](const std::string& line) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(line);
        }
        if (line.find("reply") == std::string::npos) stage::log("%s reply", line.c_str());
    });
    onThreads(4, [](int t) {
        for (int i = 0; i < 500; ++i) stage::log("t%d %d", t, i);
    });
    EXPECT_EQ(seen.size(), 4u * 500u * 2u);
    EXPECT_TRUE(LogCapture::get().snapshot().empty());
}

// Calls queued by other threads run a bounded share per frame, in order,
// the rest on the frames after; none is lost, none runs twice.
TEST_F(HostThreads, QueuedCallsRunABoundedShareEachFrameInOrder) {
    std::vector<int> ran;
    engine().setQueueBudget(100);
    for (int i = 0; i < 250; ++i) engine().queueOnMainThread([&ran, i] { ran.push_back(i); });
    struct Step {
        size_t ran;
        size_t left;
    };
    for (const Step& step : {Step{100, 150}, Step{200, 50}, Step{250, 0}, Step{250, 0}}) {
        frames(1);
        EXPECT_EQ(ran.size(), step.ran);
        EXPECT_EQ(engine().queuedCount(), step.left);
    }
    for (int i = 0; i < 250; ++i) ASSERT_EQ(ran[size_t(i)], i);
    engine().reset();
    EXPECT_EQ(engine().getQueueBudget(), Engine::kQueueBudget);
}

// Eight threads queue at once, as the host's threads calling executeCpp do.
TEST_F(HostThreads, CallsFromManyThreadsAllRunInEachThreadsOrder) {
    constexpr int kThreads = 8, kEach = 2000;
    std::vector<std::string> ran;
    onThreads(kThreads, [&ran](int t) {
        for (int i = 0; i < kEach; ++i)
            Engine::get().queueOnMainThread(
                [&ran, t, i] { ran.push_back("t" + std::to_string(t) + " " + std::to_string(i)); });
    });
    int frameCount = 0;
    while (engine().queuedCount() > 0) {
        const size_t before = ran.size();
        frames(1);
        ASSERT_LE(ran.size() - before, engine().getQueueBudget());
        ++frameCount;
    }
    EXPECT_EQ(frameCount, int((kThreads * kEach + Engine::kQueueBudget - 1) / Engine::kQueueBudget));
    ASSERT_EQ(ran.size(), size_t(kThreads * kEach));
    for (int t = 0; t < kThreads; ++t) {
        const auto numbers = numbersOf(ran, t);
        ASSERT_EQ(numbers.size(), size_t(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(numbers[size_t(i)], i);
    }
}

// The lifecycle from another thread: a background that stops the animation
// and a foreground that starts it again each take effect at the next frame,
// once; queued calls wait while the animation is stopped.
TEST_F(HostThreads, HostEventsRunWhileTheAnimationIsStopped) {
    int backgrounds = 0, foregrounds = 0, calls = 0;
    auto background = [&] {
        ++backgrounds;
        engine().stopAnimation();
    };
    auto foreground = [&] {
        ++foregrounds;
        engine().startAnimation();
    };
    std::thread([&] { Engine::get().queueHostEvent(background); }).join();
    frames(1);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_FALSE(engine().isAnimating());
    const auto framesBefore = engine().getFrameCount();

    std::thread([&] {
        Engine::get().queueOnMainThread([&] { ++calls; });
        Engine::get().queueHostEvent(foreground);
    }).join();
    frames(1);
    EXPECT_EQ(foregrounds, 1);
    EXPECT_TRUE(engine().isAnimating());
    EXPECT_EQ(calls, 1) << "the call waited for the animation, then ran in the same frame";
    EXPECT_EQ(engine().getFrameCount(), framesBefore + 1);
    frames(3);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 1);
    EXPECT_EQ(calls, 1);
}

// Host events run before queued calls, and a flood of calls does not hold
// them back.
TEST_F(HostThreads, HostEventsDoNotWaitBehindQueuedCalls) {
    std::vector<std::string> ran;
    engine().setQueueBudget(10);
    for (int i = 0; i < 100; ++i) engine().queueOnMainThread([&ran] { ran.push_back("call"); });
    engine().queueHostEvent([&ran] { ran.push_back("touch"); });
    frames(1);
    ASSERT_EQ(ran.size(), 11u);
    EXPECT_EQ(ran.front(), "touch");
}

// A host whose display runs at its own rate: fixed frames of 1/60 s, the
// remainder carried, and at most 0.25 s counted per call.
TEST_F(HostThreads, AdvanceStepsWholeFramesCarriesTheRestAndCapsAStall) {
    struct Case {
        const char* what;
        double seconds;  // per call
        int calls;
        int frames;      // in all
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"60 Hz", 1 / 60.0, 60, 60},
        {"90 Hz", 1 / 90.0, 90, 60},
        {"120 Hz", 1 / 120.0, 120, 60},
        {"144 Hz", 1 / 144.0, 144, 60},
        {"30 Hz", 1 / 30.0, 30, 60},
        {"a stall of 5 s counts 0.25 s", 5.0, 1, 15},
        {"two stalls", 1.0, 2, 30},
        {"exactly the cap", 0.25, 1, 15},
        {"nothing", 0.0, 10, 0},
        {"backwards", -1.0, 10, 0},
        {"not a number", nan, 10, 0},
        {"no end", std::numeric_limits<double>::infinity(), 1, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine().reset();
        int stepped = 0;
        for (int i = 0; i < c.calls; ++i) stepped += engine().advance(c.seconds);
        EXPECT_EQ(stepped, c.frames);
        EXPECT_EQ(engine().getFrameCount(), uint64_t(c.frames));
        EXPECT_NEAR(engine().getTime(), c.frames / 60.0, 1e-9);
    }
}

TEST_F(HostThreads, AdvanceCarriesTheRemainderFromCallToCall) {
    // 90 Hz: two frames every three calls.
    const int expected[] = {0, 1, 2, 2, 3, 4};
    for (int want : expected) {
        engine().advance(1 / 90.0);
        EXPECT_EQ(engine().getFrameCount(), uint64_t(want));
    }
    // A stall drops its own excess, not the next call's time.
    engine().advance(10.0);
    EXPECT_EQ(engine().getFrameCount(), 4u + 15u);
    engine().advance(1 / 60.0);
    EXPECT_EQ(engine().getFrameCount(), 4u + 15u + 1u);
}

// The host shows its keyboard while a box edits: it hears each open and
// close, with the box's text, and a box destroyed while editing closes it.
TEST_F(HostThreads, TheKeyboardObserverHearsOpenAndCloseWithTheText) {
    std::vector<std::string> heard;
    stage::EditBox::setKeyboardObserver([&](bool open, const std::string& text) {
        heard.push_back(std::string(open ? "open " : "close ") + text);
    });
    auto* first = stage::EditBox::create(stage::Size(100, 50), nullptr);
    auto* second = stage::EditBox::create(stage::Size(100, 50), nullptr);
    first->retain();
    first->setText("note");
    first->openKeyboard();
    first->openKeyboard();  // already open: nothing new
    first->insertText(" more");
    second->openKeyboard();  // one keyboard: the first closes
    second->typeText("typed");
    first->openKeyboard();
    first->release();
    stage::ReleasePool::get().drain();
    EXPECT_EQ(heard, (std::vector<std::string>{"open note", "close note more", "open ", "close typed",
                                               "open note more", "close note more"}));
    EXPECT_EQ(stage::EditBox::getEditing(), nullptr);
}

// A box whose end opens the next one (a form's Return): the host keeps its
// keyboard up, and never last hears a close while a box edits.
TEST_F(HostThreads, ABoxThatOpensTheNextOnReturnLeavesTheKeyboardUp) {
    struct OpensNext : stage::EditBoxDelegate {
        stage::EditBox* next = nullptr;
        void editBoxReturn(stage::EditBox*) override { next->openKeyboard(); }
    } opensNext;
    std::vector<std::string> heard;
    stage::EditBox::setKeyboardObserver([&](bool open, const std::string& text) {
        heard.push_back(std::string(open ? "open " : "close ") + text);
    });
    auto* first = stage::EditBox::create(stage::Size(100, 50), nullptr);
    auto* second = stage::EditBox::create(stage::Size(100, 50), nullptr);
    opensNext.next = second;
    first->setDelegate(&opensNext);
    first->setText("name");
    second->setText("town");
    first->openKeyboard();
    first->closeKeyboard();
    EXPECT_EQ(stage::EditBox::getEditing(), second);
    EXPECT_EQ(heard, (std::vector<std::string>{"open name", "open town"}));
    second->closeKeyboard();
    EXPECT_EQ(heard.back(), "close town");
    first->setDelegate(nullptr);
    stage::ReleasePool::get().drain();
}

}  // namespace
