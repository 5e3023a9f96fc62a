// The recorder's keep switch: off, nothing is kept per event, yet the sink
// and the sound output still hear every one, stamped as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/Audio.h"

using stage::Audio;

namespace {

// Keeps the first argument of each event, in order, so that the calls can be counted.
struct Heard : stage::SoundOutput {
    std::vector<std::string> what;
    void hear(const std::string& w, const std::string&, float) override { what.push_back(w); }
};

class AudioKeepTest : public ::testing::Test {
protected:
    // Audio is shared between tests, so the defaults must come back. The sink and the output refer
    // to locals of the test body, which are gone by now, so nothing may be played until they are
    // detached.
    void TearDown() override {
        Audio::get().setKeep(true);
        Audio::get().setSink(nullptr);
        Audio::get().setOutput(nullptr);
        Audio::get().setClock(nullptr);
        Audio::get().reset();
    }
};

TEST_F(AudioKeepTest, OffKeepsNothingButEveryEventIsStillHeard) {
    auto& audio = Audio::get();
    audio.reset();
    audio.playEffect("kept.mp3");
    ASSERT_EQ(audio.events().size(), 1u);

    std::vector<Audio::Event> sunk;
    Heard heard;
    audio.setSink([&sunk](const Audio::Event& e) { sunk.push_back(e); });
    audio.setOutput(&heard);
    audio.setClock([] { return 4.5; });
    audio.setKeep(false);
    EXPECT_TRUE(audio.events().empty()) << "turning it off forgets what was kept";
    // Setting the same volume again still counts as an event, so this makes 1000 of them.
    for (int frame = 0; frame < 1000; ++frame) audio.setMusicVolume(0.3f);
    audio.playMusic("bgm.mp3", true);
    audio.reset();  // a new session keeps the switch as it is
    audio.playEffect("door.mp3");

    EXPECT_TRUE(audio.events().empty());
    EXPECT_FALSE(audio.keeps());
    // 1000 volume changes, playMusic and playEffect make 1002: reset sends no event, and
    // "kept.mp3" was played before the sink was set. Index 1000 is therefore the first event after
    // the volumes.
    ASSERT_EQ(sunk.size(), 1002u);
    EXPECT_EQ(heard.what.size(), 1002u);
    EXPECT_EQ(sunk[1000].what, "playMusic");
    EXPECT_EQ(sunk[1000].file, "bgm.mp3");
    EXPECT_EQ(sunk[1000].time, 4.5);
    EXPECT_EQ(sunk.back().file, "door.mp3");
    EXPECT_EQ(audio.getMusicFile(), "") << "the state still follows the calls";

    audio.setKeep(true);
    audio.playEffect("again.mp3");
    ASSERT_EQ(audio.events().size(), 1u);
    EXPECT_EQ(audio.events()[0].file, "again.mp3");
}

}  // namespace
