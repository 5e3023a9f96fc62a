/*
 * Checks the recording host and the bridge in front of it, for traffic in both directions.
 * Outgoing calls pass from the bridge to a backend, by default the recorder, which keeps hits
 * apart from misses and stamps hits with its clock. Incoming calls reach handlers exported by
 * name: invoked ones wait for an engine frame, delivered ones run at once only on the named main
 * thread, and queries answer immediately. Host and bridge are shared singletons, so the fixture
 * puts both back to a known state around every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "headless/HeadlessHost.h"
#include "stage/Engine.h"
#include "stage/Host.h"
#include "stage/Log.h"

using stage::HeadlessHost;
using stage::HostArg;
using stage::HostBridge;

namespace {

// Class names use slashes as JNI does, and the signatures below are JNI descriptors: (I)V takes an
// int and returns nothing, ()Z returns a boolean.
const std::string kHost = "org/example/Host";

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sink and clock are cleared by hand because reset() leaves both in place.
        host().setSink(nullptr);
        host().setClock(nullptr);
        host().reset();
        bridge().reset();
        bridge().setBackend(nullptr);
        // A default-constructed id belongs to no running thread, so onMainThread() is false
        // everywhere until a test names one.
        bridge().setMainThread(std::thread::id());
        stage::LogCapture::get().clear();
    }
    // Sinks, clocks and handlers capture locals of the test by reference, so they must be gone
    // before anything else calls the host or the bridge.
    void TearDown() override { SetUp(); }
    HeadlessHost& host() { return HeadlessHost::get(); }
    HostBridge& bridge() { return HostBridge::get(); }
};

// Crosses the default with explicit setup: defineAll decides only for methods nobody mentioned,
// and the latest defineMethod or removeMethod overrides it.
TEST_F(HostTest, WhichMethodsExist) {
    enum Setup { Nothing, Defined, Removed, RemovedThenDefined };
    struct Case {
        bool defineAll;
        Setup setup;
        bool exists;
    };
    const std::vector<Case> cases = {
        {true, Nothing, true},   {true, Defined, true},   {true, Removed, false},   {true, RemovedThenDefined, true},
        {false, Nothing, false}, {false, Defined, true},  {false, Removed, false},  {false, RemovedThenDefined, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "defineAll " << c.defineAll << " setup " << c.setup);
        host().reset();
        // Has to follow reset(), which turns the default back on.
        host().setDefineAll(c.defineAll);
        // Removal runs before definition, so RemovedThenDefined passes through both lines and ends
        // with the method present, even when defineAll is false.
        if (c.setup == Removed || c.setup == RemovedThenDefined) host().removeMethod(kHost, "push", "(I)V");
        if (c.setup == Defined || c.setup == RemovedThenDefined) host().defineMethod(kHost, "push", "(I)V");
        EXPECT_EQ(host().hasMethod(kHost, "push", "(I)V"), c.exists);
        // The key is class, name and signature together.
        EXPECT_EQ(host().hasMethod(kHost, "push", "()V"), c.defineAll);
        EXPECT_EQ(host().hasMethod("other/Host", "push", "(I)V"), c.defineAll);
    }
}

TEST_F(HostTest, MissingMethodsDoNothingAndAnswerFalse) {
    int sunk = 0;
    host().setSink([&](const stage::HostCall&) { ++sunk; });
    host().removeMethod(kHost, "showHeaderBanner", "()V");
    host().removeMethod(kHost, "isLoadedRewardedVideoAd", "()Z");
    // The stored answer must not leak out: a method that is missing answers false whatever it was
    // told to say.
    host().setBoolAnswer(kHost, "isLoadedRewardedVideoAd", true);

    host().callVoid(kHost, "showHeaderBanner", "()V");
    EXPECT_FALSE(host().callBool(kHost, "isLoadedRewardedVideoAd", "()Z"));

    EXPECT_TRUE(host().calls().empty());
    EXPECT_EQ(sunk, 0);
    // Misses go to their own list, in call order. ASSERT stops the test here if the list is short,
    // since the next lines index into it.
    ASSERT_EQ(host().missedCalls().size(), 2u);
    EXPECT_EQ(host().missedCalls()[0].method, "showHeaderBanner");
    EXPECT_EQ(host().missedCalls()[1].method, "isLoadedRewardedVideoAd");
}

TEST_F(HostTest, CallsAreRecordedWithArgumentsAndTime) {
    double now = 3.5;
    std::vector<std::string> sunk;
    // The clock reads now by reference at the moment of each call, so the first record gets 3.5
    // and the second gets 4.
    host().setClock([&] { return now; });
    host().setSink([&](const stage::HostCall& call) { sunk.push_back(call.method); });

    host().callVoid(kHost, "deletePush", "(I)V", {1});
    now = 4;
    host().callVoid(kHost, "push", "(Ljava/lang/String;II)V", {std::string("hint"), 8, 1});

    ASSERT_EQ(host().calls().size(), 2u);
    const auto& push = host().calls()[1];
    EXPECT_EQ(host().calls()[0].time, 3.5);
    EXPECT_EQ(push.time, 4);
    EXPECT_EQ(push.className, kHost);
    EXPECT_EQ(push.signature, "(Ljava/lang/String;II)V");
    // The expected string is built as a std::string so that it has the same held type as the
    // recorded argument, not just the same letters.
    EXPECT_EQ(push.args, (std::vector<HostArg>{std::string("hint"), 8, 1}));
    EXPECT_EQ(sunk, (std::vector<std::string>{"deletePush", "push"}));
}

TEST_F(HostTest, BoolMethodsAnswerWhatTheyWereToldElseFalse) {
    const char* method = "isFinishRewardedVideoAd";
    EXPECT_FALSE(host().callBool(kHost, method, "()Z"));
    host().setBoolAnswer(kHost, method, true);
    EXPECT_TRUE(host().callBool(kHost, method, "()Z"));
    EXPECT_FALSE(host().callBool(kHost, "isLoadedRewardedVideoAd", "()Z"));  // answers are per method
    host().setBoolAnswer(kHost, method, false);
    EXPECT_FALSE(host().callBool(kHost, method, "()Z"));
    // Calls answered with the default false are recorded as well as those with a set answer.
    EXPECT_EQ(host().calls().size(), 4u);
}

TEST_F(HostTest, ResetForgetsEverythingButSinkAndClock) {
    int sunk = 0;
    host().setSink([&](const stage::HostCall&) { ++sunk; });
    host().setClock([] { return 2.0; });
    host().setDefineAll(false);
    host().defineMethod(kHost, "isJapan", "()Z");
    host().setBoolAnswer(kHost, "isJapan", true);
    host().callBool(kHost, "isJapan", "()Z");

    host().reset();
    EXPECT_TRUE(host().calls().empty());
    // This method was never defined, so finding it shows that reset() also undid
    // setDefineAll(false).
    EXPECT_TRUE(host().hasMethod(kHost, "anything", "()V"));
    // The stored true is forgotten, yet the method exists by default, so the call is recorded and
    // not counted as missed.
    EXPECT_FALSE(host().callBool(kHost, "isJapan", "()Z"));
    ASSERT_EQ(host().calls().size(), 1u);
    EXPECT_EQ(host().calls()[0].time, 2.0);
    // One call before the reset and one after it: the sink stayed installed throughout.
    EXPECT_EQ(sunk, 2);
}

TEST_F(HostTest, BridgeResetForgetsNativesAndQueries) {
    bridge().exportNative("executeCpp", [](const std::vector<HostArg>&) {});
    bridge().exportQuery("isJapan", [] { return true; });
    bridge().reset();
    // Starts as true so that the false seen below proves queryNative writes the result even when
    // it finds no such query.
    bool answer = true;
    EXPECT_FALSE(bridge().queryNative("isJapan", answer));
    EXPECT_FALSE(answer);
    EXPECT_FALSE(bridge().invokeNative("executeCpp"));
}

TEST_F(HostTest, QueriesAnswerAtOnce) {
    bool japan = false;
    // The return value of queryNative says whether the query exists; the answer itself comes
    // through the reference. The lambda runs afresh for every query, so changing japan changes the
    // next answer.
    bridge().exportQuery("isJapan", [&] { return japan; });
    bool answer = true;
    EXPECT_TRUE(bridge().queryNative("isJapan", answer));
    EXPECT_FALSE(answer);
    japan = true;
    EXPECT_TRUE(bridge().queryNative("isJapan", answer));
    EXPECT_TRUE(answer);
}

TEST_F(HostTest, UnknownNativesAreRefusedAndLogged) {
    EXPECT_FALSE(bridge().invokeNative("provideIncentive"));
    EXPECT_TRUE(stage::LogCapture::get().contains("provideIncentive"));
    bridge().exportNative("provideIncentive", [](const std::vector<HostArg>&) {});
    // A null handler stands for removal: the name is then refused like one that was never
    // exported.
    bridge().exportNative("provideIncentive", nullptr);  // withdrawn
    EXPECT_FALSE(bridge().invokeNative("provideIncentive"));
}

// The host calls from its own thread: nothing may run before the next frame.
TEST_F(HostTest, NativesRunOnTheMainThreadAtTheNextFrame) {
    auto& engine = stage::Engine::get();
    // The fixture does not touch the engine, so tests that step frames reset it at both ends.
    engine.reset();
    std::vector<std::string> ran;
    bridge().exportNative("executeCpp", [&](const std::vector<HostArg>& args) {
        ran.push_back(std::get<std::string>(args.at(0)));
    });
    // True means the call was accepted, not that it has run. The temporaries passed here are gone
    // by the time the handler reads args, so the queued call must own its arguments.
    EXPECT_TRUE(bridge().invokeNative("executeCpp", {std::string("first")}));
    EXPECT_TRUE(bridge().invokeNative("executeCpp", {std::string("second")}));
    EXPECT_TRUE(ran.empty());

    engine.stepFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    engine.stepFrame();
    EXPECT_EQ(ran.size(), 2u);  // each call runs once
    engine.reset();
}

// A backend set on the bridge takes every outgoing call; null brings the
// recorder back.
TEST_F(HostTest, BridgeForwardsToTheActiveBackend) {
    // Answers true to every boolean call, which the recorder would not do untold, so the answer
    // below can only come from here.
    struct Fake : stage::HostBackend {
        std::vector<std::string> seen;
        void callVoid(const std::string&, const std::string& method, const std::string&,
                      const std::vector<HostArg>&) override {
            seen.push_back(method);
        }
        bool callBool(const std::string&, const std::string& method, const std::string&,
                      const std::vector<HostArg>&) override {
            seen.push_back(method);
            return true;
        }
    } fake;
    // The bridge holds a pointer to a local object, so the backend must be set back to null before
    // the test returns.
    bridge().setBackend(&fake);
    bridge().callVoid(kHost, "showYSZC", "()V");
    EXPECT_TRUE(bridge().callBool(kHost, "isLoadedRewardedVideoAd", "()Z"));
    EXPECT_EQ(fake.seen, (std::vector<std::string>{"showYSZC", "isLoadedRewardedVideoAd"}));
    EXPECT_TRUE(host().calls().empty());

    bridge().setBackend(nullptr);
    bridge().callVoid(kHost, "showYSZC", "()V");
    EXPECT_EQ(fake.seen.size(), 2u);
    EXPECT_EQ(host().calls().size(), 1u);
}

// On the main thread a delivered call runs at once; from any other thread
// nothing runs, nor is logged, before the main thread's next frame.
TEST_F(HostTest, DeliveredNativesRunOnTheMainThreadOnly) {
    auto& engine = stage::Engine::get();
    engine.reset();
    std::vector<std::thread::id> ran;
    bridge().exportNative("provideIncentive", [&](const std::vector<HostArg>&) {
        ran.push_back(std::this_thread::get_id());
    });
    const auto main = std::this_thread::get_id();
    // This thread also steps the frames below, so direct and queued calls should both report its
    // id.
    bridge().setMainThread(main);
    bridge().deliverNative("provideIncentive");
    ASSERT_EQ(ran.size(), 1u);

    std::thread other([&] {
        EXPECT_FALSE(bridge().onMainThread());
        bridge().deliverNative("provideIncentive");
        bridge().deliverNative("noSuchFunction");
        bool answer = true;
        // The refusal comes back at once on the calling thread; only its log line waits for the
        // main thread.
        EXPECT_FALSE(bridge().queryNative("noSuchQuery", answer));
        bridge().logSafely("from the other thread");
    });
    // Joining first means the other thread is finished, so ran and the log can be read here
    // without a lock.
    other.join();
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_TRUE(stage::LogCapture::get().lines().empty());

    // One frame brings out everything the other thread left: the handler's run, the complaints
    // about the two unknown names and the plain log line.
    engine.stepFrame();
    EXPECT_EQ(ran, (std::vector<std::thread::id>{main, main}));
    EXPECT_TRUE(stage::LogCapture::get().contains("noSuchFunction"));
    EXPECT_TRUE(stage::LogCapture::get().contains("noSuchQuery"));
    EXPECT_TRUE(stage::LogCapture::get().contains("from the other thread"));
    engine.reset();
}

// Before a host names its main thread, delivered calls wait for the first
// frame and then run there, once.
TEST_F(HostTest, DeliveredBeforeAMainThreadIsNamedRunAtTheFirstFrame) {
    auto& engine = stage::Engine::get();
    engine.reset();
    int ran = 0;
    bridge().exportNative("showFrameLayer", [&](const std::vector<HostArg>&) { ++ran; });
    // The fixture named no main thread, so even the thread that will step the frames counts as
    // foreign and the call is queued.
    bridge().deliverNative("showFrameLayer");
    EXPECT_EQ(ran, 0);
    engine.stepFrame();
    EXPECT_EQ(ran, 1);
    engine.stepFrame();
    EXPECT_EQ(ran, 1);
    engine.reset();
}

TEST_F(HostTest, WithoutAMainThreadNoThreadIsIt) {
    EXPECT_FALSE(bridge().onMainThread());
    bridge().setMainThread(std::this_thread::get_id());
    EXPECT_TRUE(bridge().onMainThread());
}

}  // namespace
