// The player in a real window, under a virtual X display: a short script from
// the title into the hub, one snapshot, and the file it wrote. And with no
// display at all: no window, one line saying so, while snapshots still work.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "stage/Render.h"

namespace {

namespace fs = std::filesystem;

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

stage::Color4B pixelAtDesign(SDL_Surface* rgba, float x, float y) {
    const int px = int(x), py = int(float(rgba->h) - y);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + py * rgba->pitch + px * 4;
    return stage::Color4B(p[0], p[1], p[2], p[3]);
}

class WindowPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("window-player-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
};

TEST_F(WindowPlayer, PlaysAScriptVisiblyAndWritesItsSnapshot) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shot = dir / "hub.png";
    {
        std::ofstream script(dir / "hub.play");
        // A saved game past the tutorial: the title, one tap, the hub.
        script << "set condition 2001 complete\n"
                  "restart\n"
                  "wait-until /fade 10\n"
                  "tap /fade\n"
                  "wait-until /footer/right 10\n"
                  "expect top HomeLayer\n"
                  "snapshot "
               << shot.string() << "\n";
    }
    const std::string command = "SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS " xvfb-run -a -s '-screen 0 800x600x24' '" PLAYER_PATH
                                "' --window --seed 1 --seconds 0.2 --script '" +
                                (dir / "hub.play").string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream out(dir / "out.txt");
    const std::string said((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << said;
    ASSERT_TRUE(fs::exists(shot)) << said;

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    // The design size, whatever size the window had.
    EXPECT_EQ(rgba->w, 640);
    EXPECT_EQ(rgba->h, 1136);
    // The hub's footer buttons and header, where the game scene lays them out.
    const auto left = stage::Renderer::placeholderColour("btn_left.png");
    const auto right = stage::Renderer::placeholderColour("btn_right.png");
    const auto header = stage::Renderer::placeholderColour("game_header.jpg");
    auto near = [](const stage::Color4B& a, const stage::Color4B& b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    EXPECT_TRUE(near(pixelAtDesign(rgba, 80, 70), left));
    EXPECT_TRUE(near(pixelAtDesign(rgba, 560, 70), right));
    EXPECT_TRUE(near(pixelAtDesign(rgba, 320, 1105), header));
    SDL_FreeSurface(rgba);
}

// Runs the player with no display; its exit code and what it said on
// standard error (standard output carries the trace).
int playWithoutDisplay(const std::string& env, const std::string& args, const fs::path& dir, std::string& said) {
    const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " + env +
                                " LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS " timeout 60 '" PLAYER_PATH "' " + args +
                                " >out.txt 2>err.txt </dev/null";
    const int status = std::system(command.c_str());
    std::ifstream out(dir / "err.txt");
    said.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(WindowPlayer, RefusesAWindowThatNobodyWouldSee) {
    // The drivers SDL falls back to without a display show nothing; the
    // player would run unseen until killed.
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        std::string said;
        const int status =
            playWithoutDisplay(std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=") + driver, "--window --seconds 1", dir, said);
        EXPECT_EQ(status, 1) << said;
        EXPECT_EQ(said.rfind("cannot open a window: there is no display", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    // A snapshot needs no display.
    {
        std::ofstream script(dir / "shot.play");
        script << "wait 1\nsnapshot shot.png\n";
    }
    std::string said;
    EXPECT_EQ(playWithoutDisplay("SDL_VIDEODRIVER=offscreen", "--script shot.play --seed 1", dir, said), 0) << said;
    EXPECT_TRUE(fs::exists(dir / "shot.png")) << said;
}

}  // namespace
