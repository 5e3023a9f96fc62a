// Shared set-up for the data-layer tests: a fresh writable folder per test,
// the real package (or a hand-made one), and a way to "restart the process"
// as far as the tables and managers go.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Common/CsvData.h"
#include "Constants/Constants.h"
#include "Manager/CsvManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "stage/Base.h"
#include "stage/Files.h"
#include "stage/Log.h"

namespace datatest {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string shippedTable(const std::string& name) {
    return readFile(std::filesystem::path(PACKAGE_ROOT) / "res/CsvData" / name);
}

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "data_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        auto& files = stage::Files::get();
        files.setPackageRoot(PACKAGE_ROOT);
        files.setSearchPaths(Constants::SearchPath::LIST);
        files.setWritablePath((root / "save").string());
        dropLoadedState();
        stage::LogCapture::get().clear();
    }

    void TearDown() override {
        dropLoadedState();
        stage::Files::get().setPackageRoot(PACKAGE_ROOT);
        std::filesystem::remove_all(root);
    }

    // What a new process would see: nothing loaded, no records alive, no
    // root layer left over from a play session earlier in the binary.
    static void dropLoadedState() {
        stage::ReleasePool::get().drain();
        SceneManager::getInstance()->resetForTests();
        CsvManager::resetForTests();
        ProgressManager::resetForTests();
        ItemManager::resetForTests();
    }
    void restart() {
        dropLoadedState();
        stage::LogCapture::get().clear();
    }

    // A package of our own: the given tables, the shipped ones for the rest.
    void usePackage(const std::map<std::string, std::string>& tables) {
        for (const char* name : {"Item.csv", "Condition.csv", "Hint.csv"}) {
            writeFile(root / "package/res/CsvData" / name, shippedTable(name));
        }
        for (const auto& table : tables) writeFile(root / "package/res/CsvData" / table.first, table.second);
        stage::Files::get().setPackageRoot((root / "package").string());
    }

    std::filesystem::path savedPath(const std::string& name) const { return root / "save" / name; }
    std::string savedText(const std::string& name) const { return readFile(savedPath(name)); }
    void writeSaved(const std::string& name, const std::string& text) const { writeFile(savedPath(name), text); }
    std::vector<std::string> savedFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root / "save"))
            names.push_back(entry.path().filename().string());
        return names;
    }

    static CsvData* table(const std::string& name) { return CsvManager::getInstance()->getCsvData(name); }

    static int logCount(const std::string& text) {
        int count = 0;
        for (const auto& line : stage::LogCapture::get().lines())
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }
    static bool logged(const std::string& text) { return logCount(text) > 0; }

    std::filesystem::path root;
};

}  // namespace datatest
