// Fuzzes what a saved table can hold: the input becomes one saved table
// (its first byte picks which, and whether the game scene is built too),
// then the game loads its state from it as a fresh process would, saves,
// and loads again. Nothing may crash, and what was saved must load back as
// it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Common/CsvData.h"
#include "Constants/CsvConstants.h"
#include "Manager/CsvManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Model/Condition.h"
#include "Model/Hint.h"
#include "Model/Item.h"
#include "PlayDriver.h"
#include "stage/Files.h"
#include "stage/Log.h"

namespace {

const std::string TABLES[3] = {CsvConstants::FileName::ITEM, CsvConstants::FileName::CONDITION,
                               CsvConstants::FileName::HINT};

PlayDriver& driver() {
    static PlayDriver* instance = [] {
        // In memory where there is such a folder: every save syncs.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "saved-table-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        DriverOptions options;
        options.writableDir = pattern;
        options.seed = 1;
        options.traceLimit = 100;
        auto* made = new PlayDriver(options);
        made->start();
        // libFuzzer ends the run with exit(): the folder goes with it.
        static std::string folder = made->writableDir();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return made;
    }();
    return *instance;
}

// What a new process has loaded: nothing.
void dropLoadedState() {
    stage::ReleasePool::get().drain();
    CsvManager::resetForTests();
    ProgressManager::resetForTests();
    ItemManager::resetForTests();
    stage::LogCapture::get().clear();
}

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// Reads every flag and the hint the way the game's screens do.
void loadState() {
    auto* items = ItemManager::getInstance();
    for (int id = ItemManager::COIN1; id <= ItemManager::BONUS_8; ++id) {
        auto* item = items->getItem(static_cast<ItemManager::ItemType>(id));
        (void)item->isGet();
        (void)item->isUse();
    }
    auto* progress = ProgressManager::getInstance();
    for (int id = ProgressManager::TUTORIAL; id <= 2019; ++id)
        (void)progress->getCondition(static_cast<ProgressManager::ConditionType>(id))->isComplate();
    (void)progress->getHint()->getHintText();
}

std::string tablesText() {
    std::string text;
    for (const auto& name : TABLES) {
        auto* table = CsvManager::getInstance()->getCsvData(name);
        text += table ? table->toText() : std::string("(none)");
        text += '\0';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto& d = driver();
    const std::string dir = d.writableDir();
    for (const auto& name : TABLES) std::filesystem::remove(dir + name);
    {
        const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
        std::FILE* out = std::fopen((dir + TABLES[(data[0] & 0x7f) % 3]).c_str(), "wb");
        check(out != nullptr, "cannot write the saved table");
        std::fwrite(body.data(), 1, body.size(), out);
        std::fclose(out);
    }

    const bool withScene = data[0] & 0x80;
    if (withScene) {
        d.start();
    } else {
        dropLoadedState();
    }
    loadState();
    if (withScene) {
        // The game scene reads the bar, the bonus counter and the hub's state.
        SceneManager::getInstance()->sceneWithFade(SceneManager::GAME, 0.1f);
        d.stepFrames(12);
        loadState();
    }
    CsvManager::getInstance()->saveAll();
    const std::string saved = tablesText();

    // A fresh process on what was just saved loads exactly that, undamaged.
    dropLoadedState();
    check(tablesText() == saved, "the saved tables do not load back as they were saved");
    check(!d.logContains("damaged"), "a table the game saved reads as damaged");
    return 0;
}
