// The host-entry natives a Java host calls, driven in-process with the real
// game: from several threads before start, tilt steering Alice in the
// falling game, and the lifecycle from another thread. No VM is needed:
// these natives use neither their environment nor their class.
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameCommands.h"
#include "PlayDriver.h"
#include "ScriptRunner.h"
#include "jni/JniNatives.h"
#include "stage/Audio.h"
#include "stage/Engine.h"
#include "stage/Host.h"
#include "stage/Log.h"
#include "stage/Node.h"

extern "C" {
jint JNI_OnLoad(JavaVM*, void*);
void Java_org_vanterhall_stage_HostLoop_frame(JNIEnv*, jclass);
void Java_org_vanterhall_stage_HostLoop_advance(JNIEnv*, jclass, jdouble);
void Java_org_vanterhall_stage_HostLoop_touch(JNIEnv*, jclass, jint, jfloat, jfloat);
void Java_org_vanterhall_stage_HostLoop_background(JNIEnv*, jclass);
void Java_org_vanterhall_stage_HostLoop_foreground(JNIEnv*, jclass);
void Java_org_vanterhall_stage_HostLoop_acceleration(JNIEnv*, jclass, jfloat, jfloat, jfloat);
void Java_org_vanterhall_stage_HostLoop_deleteBackward(JNIEnv*, jclass);
}

namespace {

const char* const kIsJapan = "Java_org_vanterhall_escape_AppActivity_isJapan";

// All threads wait for the last to be ready, so that their calls overlap.
template <class Body>
void onThreads(int count, Body body) {
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t)
        threads.emplace_back([count, &ready, &body] {
            ++ready;
            while (ready.load() < count) std::this_thread::yield();
            body();
        });
    for (auto& thread : threads) thread.join();
}

class HostEntry : public ::testing::Test {
protected:
    void SetUp() override {
        stage::HostBridge::get().reset();
        stage::HostBridge::get().setMainThread(std::thread::id());
        stage::Engine::get().reset();
        stage::LogCapture::get().clear();
    }
    void TearDown() override {
        stage::HostBridge::get().setMainThread(std::thread::id());
        stage::LogCapture::get().clear();
    }
};

// Two host threads asking and stepping before start (2 x 10 calls crashed
// the VM): every call is safe, every line whole.
TEST_F(HostEntry, TwoThreadsCallBeforeStart) {
    constexpr int kCalls = 5000;
    onThreads(2, [] {
        for (int i = 0; i < kCalls; ++i) {
            EXPECT_EQ(stage::jni::query(nullptr, kIsJapan), JNI_FALSE);
            Java_org_vanterhall_stage_HostLoop_frame(nullptr, nullptr);
            Java_org_vanterhall_stage_HostLoop_advance(nullptr, nullptr, 1 / 60.0);
            Java_org_vanterhall_stage_HostLoop_touch(nullptr, nullptr, i % 4, 10.f, 20.f);
            Java_org_vanterhall_stage_HostLoop_deleteBackward(nullptr, nullptr);
        }
    });
    const auto lines = stage::LogCapture::get().snapshot();
    size_t asked = 0, frames = 0;
    for (const auto& line : lines) {
        asked += line == std::string("host: no native function ") + kIsJapan;
        frames += line == "host: frames before start are ignored";
    }
    EXPECT_EQ(asked, size_t(2 * kCalls));
    // The first test here to step before start, so the one line is its own.
    EXPECT_EQ(frames, 1u) << "said once";
    EXPECT_EQ(stage::Engine::get().getFrameCount(), 0u) << "no frame ran";
    stage::Engine::get().reset();
}

// Once a VM has loaded the library nothing is kept per log line or sound,
// however long the host runs (an hour of the settings panel kept 20 MB).
TEST_F(HostEntry, OnceLoadedTheLibraryKeepsNoLogLineAndNoSound) {
    ASSERT_EQ(JNI_OnLoad(nullptr, nullptr), JNI_VERSION_1_6);
    for (int i = 0; i < 1000; ++i) {
        stage::log("line %d", i);
        stage::Audio::get().setMusicVolume(0.5f);
        stage::Audio::get().playEffect("yes.mp3", false, 1.f, 0.f, 1.f);
    }
    EXPECT_TRUE(stage::LogCapture::get().snapshot().empty());
    EXPECT_TRUE(stage::Audio::get().events().empty());
    stage::LogCapture::get().setSink(nullptr);
    stage::LogCapture::get().setRedeliver(false);
    stage::LogCapture::get().setKeep(true);
    stage::Audio::get().setKeep(true);
    stage::HostBridge::get().setBackend(nullptr);
}

// The falling game from a saved game with coin 1, through the machine to
// the fall, as the play script does.
const char* const kToTheFall = R"(set condition 2001 complete
set item 1001 got
restart
wait-until /fade 10
tap /fade
wait 6
tap front/game
wait 0.3
select 1001
tap coin
wait 0.3
tap front
wait 3
tap display
wait 0.5
expect top GameLayer
tap start
wait 2.1
tap black
wait 1.6
tap black
wait 1.6
tap black
wait 2.5
)";

class HostEntryGame : public HostEntry {
protected:
    void SetUp() override {
        HostEntry::SetUp();
        driver.start();
        runner = std::make_unique<ScriptRunner>(driver);
        GameCommands::install(*runner, driver);
        std::istringstream script(kToTheFall);
        ASSERT_TRUE(runner->run(script, "to the fall")) << runner->failure();
        stage::HostBridge::get().setMainThread(std::this_thread::get_id());
        alice = driver.find("me");
        ASSERT_NE(alice, nullptr);
    }
    void TearDown() override {
        runner.reset();
        HostEntry::TearDown();
    }

    PlayDriver driver;
    std::unique_ptr<ScriptRunner> runner;
    stage::Node* alice = nullptr;
};

// The host's sensor thread tilts: the reading steers Alice at the next
// frame; one from the main thread arrives at the next frame too.
TEST_F(HostEntryGame, TiltFromTheHostSteersAlice) {
    const float start = alice->getPositionX();
    std::thread([] { Java_org_vanterhall_stage_HostLoop_acceleration(nullptr, nullptr, 1.f, 0.f, -1.f); }).join();
    EXPECT_FLOAT_EQ(alice->getPositionX(), start) << "nothing before the frame";
    driver.stepFrames(1);
    EXPECT_NEAR(alice->getPositionX(), start + 30, 1e-3);
    EXPECT_FLOAT_EQ(alice->getRotation(), 15);

    Java_org_vanterhall_stage_HostLoop_acceleration(nullptr, nullptr, -0.5f, 0.f, -1.f);
    driver.stepFrames(1);
    EXPECT_NEAR(alice->getPositionX(), start + 15, 1e-3);
    EXPECT_FLOAT_EQ(alice->getRotation(), -15);

    for (int i = 0; i < 60; ++i) {
        std::thread([] { Java_org_vanterhall_stage_HostLoop_acceleration(nullptr, nullptr, 1.f, 0.f, -1.f); }).join();
        driver.stepFrames(1);
    }
    EXPECT_FLOAT_EQ(alice->getPositionX(), 600) << "held at the right edge";
}

// Background and foreground from the host's UI thread while frames run on
// the main thread: each takes effect at the next frame, once, also while
// the animation is stopped.
TEST_F(HostEntryGame, TheLifecycleFromAnotherThreadTakesEffectAtTheNextFrame) {
    auto& engine = stage::Engine::get();
    auto deletes = [&] {
        size_t n = 0;
        for (const auto& call : driver.hostCalls()) n += call.method == "deletePush";
        return n;
    };
    const size_t before = deletes();
    std::thread([] { Java_org_vanterhall_stage_HostLoop_background(nullptr, nullptr); }).join();
    EXPECT_TRUE(engine.isAnimating());
    driver.stepFrames(1);
    EXPECT_FALSE(engine.isAnimating());
    EXPECT_EQ(deletes(), before + 1);

    const float x = alice->getPositionX();
    std::thread([] { Java_org_vanterhall_stage_HostLoop_foreground(nullptr, nullptr); }).join();
    driver.stepFrames(1);
    EXPECT_TRUE(engine.isAnimating());
    EXPECT_EQ(deletes(), before + 2);
    driver.stepFrames(5);
    EXPECT_EQ(deletes(), before + 2) << "once";
    std::thread([] { Java_org_vanterhall_stage_HostLoop_acceleration(nullptr, nullptr, 1.f, 0.f, -1.f); }).join();
    driver.stepFrames(1);
    EXPECT_NEAR(alice->getPositionX(), std::min(600.f, x + 30), 1e-3) << "the game runs again";
}

}  // namespace
