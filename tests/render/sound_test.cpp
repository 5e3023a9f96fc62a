// The mixer output: it plays what the recorder hears when the package holds
// the file, through SDL's silent driver here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "sdl/SdlSound.h"
#include "stage/Audio.h"
#include "stage/Files.h"
#include "stage/Log.h"

namespace {

// A short mono 16-bit wave of a tone.
void writeWave(const std::string& path) {
    // Half a second of sound: 11025 samples of two bytes each, 22050 bytes in all.
    const uint32_t rate = 22050, samples = rate / 2, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the value's bytes in host order, which matches the little-endian wave
    // format only on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    // The sign flips every 25 samples, so a cycle takes 50 and the square wave sounds at 22050 /
    // 50 = 441 Hz.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t((i / 25) % 2 ? 8000 : -8000)));
}

TEST(SoundOutput, PlaysEffectsThePackageHoldsAndSkipsTheRest) {
    // Set before open(), because SDL picks its audio driver when audio is initialised.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path() / ("sound-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    writeWave((dir / "bell.wav").string());
    const auto saved = stage::Files::get().getSearchPaths();
    // The temporary directory becomes the sole search path, so bell.wav can be found and the
    // missing names cannot.
    stage::Files::get().setSearchPaths({dir.string()});
    {
        auto sound = stage::sdl::SdlSound::open();
        ASSERT_NE(sound, nullptr);
        auto& audio = stage::Audio::get();
        audio.setOutput(sound.get());
        audio.playEffect("missing.wav");
        audio.playMusic("missing.ogg", true);
        EXPECT_EQ(sound->effectsLoaded(), 0u);
        EXPECT_EQ(sound->playing(), 0);
        audio.playEffect("bell.wav");
        EXPECT_EQ(sound->effectsLoaded(), 1u);
        EXPECT_EQ(sound->playing(), 1);
        // The output was handed over as a raw pointer, so it is detached before `sound` is
        // destroyed at the end of the block.
        audio.setOutput(nullptr);
        audio.reset();
    }
    stage::Files::get().setSearchPaths(saved);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

TEST(SoundOutput, LogsAnUnreadableFileOnceByName) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path() / ("sound-broken-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "cracked.wav") << "RIFF, but not a wave";
    std::ofstream(dir / "cracked.ogg") << "not music";
    const auto saved = stage::Files::get().getSearchPaths();
    stage::Files::get().setSearchPaths({dir.string()});
    auto& log = stage::LogCapture::get();
    // Lines left by earlier tests would upset the counts below.
    log.clear();
    {
        auto sound = stage::sdl::SdlSound::open();
        ASSERT_NE(sound, nullptr);
        auto& audio = stage::Audio::get();
        audio.setOutput(sound.get());
        for (int i = 0; i < 3; ++i) {
            audio.playEffect("cracked.wav");
            audio.playMusic("cracked.ogg", false);
            audio.playMusic("missing.ogg", false);  // another track between: the broken one is read again
        }
        audio.playEffect("missing.wav");
        audio.setOutput(nullptr);
        audio.reset();
    }
    int effect = 0, music = 0;
    for (const auto& line : log.lines()) {
        // rfind with position 0 matches only at the start of the line, and the resulting bool adds
        // 0 or 1.
        effect += line.rfind("sound unreadable: cracked.wav: ", 0) == 0;
        music += line.rfind("sound unreadable: cracked.ogg: ", 0) == 0;
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    }
    // Three attempts at each broken file must leave a single line apiece, even for the music that
    // is read again.
    EXPECT_EQ(effect, 1);
    EXPECT_EQ(music, 1);
    stage::Files::get().setSearchPaths(saved);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
