/*
 * Drives the one shared Audio object through its public calls and checks both the state it reports
 * and the events it records. The volume, music and effect calls tested here append an event
 * holding a name, file, value and clock time, and pass it on to a sink function and to an output
 * object when these are set. State lives in the singleton, so the fixture resets it before and
 * after a test. Sinks, clocks and outputs refer to locals of the test and have to be taken out
 * before those go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "stage/Audio.h"

using stage::Audio;

namespace {

class AudioTest : public ::testing::Test {
protected:
    // The sink and clock are cleared by hand because reset() leaves them installed. A lambda left
    // from an earlier test would refer to locals that no longer exist.
    void SetUp() override {
        audio().setSink(nullptr);
        audio().setClock(nullptr);
        audio().reset();
    }
    // Runs also after a failed ASSERT has left the test body early, so callbacks are dropped on
    // that path too.
    void TearDown() override { SetUp(); }
    Audio& audio() { return Audio::get(); }
};

TEST_F(AudioTest, VolumesAreClampedWhereStoredAndWhereRecorded) {
    struct Case {
        float asked;
        float expected;
    };
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through; here it has to end as 0. Infinity is cut to 1 like 1.7.
    const std::vector<Case> cases = {
        {-0.3f, 0.f}, {0.f, 0.f}, {0.05f, 0.05f}, {1.f, 1.f}, {1.7f, 1.f},
        {std::numeric_limits<float>::quiet_NaN(), 0.f}, {std::numeric_limits<float>::infinity(), 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // Leaves this case's two events at indexes 0 and 1.
        audio().clearEvents();
        audio().setMusicVolume(c.asked);
        audio().setEffectsVolume(c.asked);
        EXPECT_EQ(audio().getMusicVolume(), c.expected);
        EXPECT_EQ(audio().getEffectsVolume(), c.expected);
        ASSERT_EQ(audio().events().size(), 2u);
        EXPECT_EQ(audio().events()[0].what, "musicVolume");
        EXPECT_EQ(audio().events()[0].value, c.expected);
        EXPECT_EQ(audio().events()[1].what, "effectsVolume");
        EXPECT_EQ(audio().events()[1].value, c.expected);
    }
}

TEST_F(AudioTest, MusicStateFollowsPlayStopPauseResume) {
    enum Op { Play, Stop, Pause, Resume };
    struct Step {
        Op op;
        bool playing;  // isMusicPlaying afterwards
    };
    // The rows run in order on one Audio, so a row starts from the state the rows above left. Two
    // pauses in a row need just one resume: false, false, true.
    const std::vector<Step> steps = {
        {Pause, false}, {Resume, false},  // nothing to pause or resume yet
        {Play, true},   {Pause, false},   {Pause, false}, {Resume, true},
        {Pause, false}, {Play, true},     // a new track starts unpaused
        {Stop, false},  {Resume, false},  // a stopped track does not come back
        {Pause, false}, {Play, true},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        switch (steps[i].op) {
            case Play: audio().playMusic("bgm_game.mp3", true); break;
            case Stop: audio().stopMusic(); break;
            case Pause: audio().pauseMusic(); break;
            case Resume: audio().resumeMusic(); break;
        }
        EXPECT_EQ(audio().isMusicPlaying(), steps[i].playing);
    }
    // Twelve steps give twelve events, including the opening pause and resume, which change
    // nothing.
    EXPECT_EQ(audio().events().size(), steps.size());  // every call is recorded
}

TEST_F(AudioTest, EveryCallIsRecordedWithTheClockAndHandedToTheSink) {
    double now = 0;
    std::vector<std::string> sunk;
    // The clock reads now by reference, so assigning to it moves the time of later events.
    audio().setClock([&] { return now; });
    audio().setSink([&](const Audio::Event& e) { sunk.push_back(e.what); });

    audio().preloadMusic("stageclear.mp3");
    now = 1.5;
    audio().playMusic("stageclear.mp3", false);
    audio().setEffectsVolume(0.4f);
    now = 2.25;
    const unsigned first = audio().playEffect("yes.mp3");
    // The last argument scales the effects volume: 0.4 * 0.5 is recorded as 0.2.
    const unsigned second = audio().playEffect("no.mp3", false, 1.f, 0.f, 0.5f);
    audio().stopMusic();

    // Stopping keeps the file name, which is why the stopMusic event can still carry it.
    EXPECT_EQ(audio().getMusicFile(), "stageclear.mp3");
    EXPECT_FALSE(audio().isMusicLooping());
    EXPECT_GT(second, first);

    struct Expected {
        double time;
        std::string what, file;
        float value;
    };
    const std::vector<Expected> expected = {
        {0, "preload", "stageclear.mp3", 0.f},       {1.5, "playMusic", "stageclear.mp3", 0.f},
        {1.5, "effectsVolume", "", 0.4f},           {2.25, "playEffect", "yes.mp3", 0.4f},
        {2.25, "playEffect", "no.mp3", 0.2f},       {2.25, "stopMusic", "stageclear.mp3", 0.f},
    };
    const auto& events = audio().events();
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].time, expected[i].time);
        EXPECT_EQ(events[i].what, expected[i].what);
        EXPECT_EQ(events[i].file, expected[i].file);
        EXPECT_FLOAT_EQ(events[i].value, expected[i].value);
        EXPECT_EQ(sunk[i], expected[i].what);
    }
}

TEST_F(AudioTest, ResetRestoresDefaultsButKeepsSinkAndClock) {
    int sunk = 0;
    audio().setSink([&](const Audio::Event&) { ++sunk; });
    audio().setClock([] { return 9.0; });
    audio().playMusic("bgm_title.mp3", true);
    audio().setMusicVolume(0.1f);
    audio().setEffectsVolume(0.2f);
    audio().playEffect("bell.mp3");

    audio().reset();
    EXPECT_TRUE(audio().events().empty());
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(audio().getMusicFile(), "");
    EXPECT_EQ(audio().getMusicVolume(), 1.f);
    EXPECT_EQ(audio().getEffectsVolume(), 1.f);
    // Effect ids start again at 1 after a reset.
    EXPECT_EQ(audio().playEffect("bell.mp3"), 1u);

    ASSERT_EQ(audio().events().size(), 1u);
    EXPECT_EQ(audio().events()[0].time, 9.0);
    // Four calls before the reset and one after it; the reset itself sends nothing.
    EXPECT_EQ(sunk, 5);
}

}  // namespace

namespace {

class Heard : public stage::SoundOutput {
public:
    std::vector<std::string> lines;
    void hear(const std::string& what, const std::string& file, float value) override {
        // Rounds to whole percent, so 0.6 * 0.5 gives 30 even if the float product is slightly
        // off. An empty file name leaves two spaces in the line.
        lines.push_back(what + " " + file + " " + std::to_string(int(std::lround(value * 100))));
    }
};

TEST_F(AudioTest, AnOutputHearsWhatIsRecordedAtTheVolumeItPlaysAt) {
    Heard heard;
    audio().setOutput(&heard);
    audio().setEffectsVolume(0.5f);
    audio().playMusic("theme.mp3", true);
    audio().playEffect("door.mp3", false, 1.f, 0.f, 0.6f);
    audio().reset();  // the output stays
    audio().stopMusic();
    // The output points at a local and the fixture clears just the sink and clock, so the test
    // detaches it before returning.
    audio().setOutput(nullptr);
    audio().playEffect("unheard.mp3");
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"effectsVolume  50", "playMusic theme.mp3 100",
                                                     "playEffect door.mp3 30", "stopMusic  0"}));
}

}  // namespace
