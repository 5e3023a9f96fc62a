// The running game with the game scene up, for the inventory bar, the item
// close-up, the hint overlay and the bonus counter.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Common/CsvData.h"
#include "Common/KestScene.h"
#include "Constants/Constants.h"
#include "Manager/CsvManager.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Model/Item.h"
#include "PlayDriver.h"
#include "Scene/GameScene.h"
#include "Scene/ItemListLayer.h"
#include "Scene/ItemViewLayer.h"
#include "stage/Audio.h"
#include "stage/Engine.h"
#include "stage/Widgets.h"

namespace overlaytest {

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.start();
        // Seen before, so no tutorial covers the scene.
        ProgressManager::getInstance()->complateCondition(ProgressManager::TUTORIAL);
        openGameScene();
    }

    // Builds a fresh game scene from the tables as they are now.
    void openGameScene() {
        SceneManager::getInstance()->sceneWithFade(SceneManager::GAME);
        driver.wait(2.1);
        scene = SceneManager::getInstance()->getGameScene();
        ASSERT_NE(scene, nullptr);
        bar = scene->getItemListLayer();
        ASSERT_NE(bar, nullptr);
    }

    stage::Node* itemList() const { return bar->getChildren().front()->getChildByName("itemList"); }
    stage::Button* slot(int index) const {
        return dynamic_cast<stage::Button*>(itemList()->getChildByName("item" + std::to_string(index + 1)));
    }
    stage::ImageView* slotPicture(int index) const {
        return dynamic_cast<stage::ImageView*>(slot(index)->getChildByName("itemImage"));
    }
    std::vector<int> tags() const {
        std::vector<int> out;
        for (int i = 0; i < 6; ++i) out.push_back(slot(i)->getTag());
        return out;
    }
    std::vector<int> opacities() const {
        std::vector<int> out;
        for (int i = 0; i < 6; ++i) out.push_back(slot(i)->getOpacity());
        return out;
    }
    void hold(std::initializer_list<ItemManager::ItemType> items) {
        for (auto item : items) bar->addItem(item, false);
    }

    // Close-ups on the root layer, oldest first (closing ones included).
    std::vector<ItemViewLayer*> closeUps() const {
        std::vector<ItemViewLayer*> out;
        for (auto* child : scene->getChildren())
            if (auto* view = dynamic_cast<ItemViewLayer*>(child)) out.push_back(view);
        return out;
    }
    static stage::ImageView* panelOf(ItemViewLayer* view) {
        return dynamic_cast<stage::ImageView*>(view->getChildren().front()->getChildByName("itemViewLayer"));
    }
    // The item widget: the panel's child that is not the close button.
    static stage::ImageView* itemOf(ItemViewLayer* view) {
        for (auto* child : panelOf(view)->getChildren())
            if (child->getName() != "close") return dynamic_cast<stage::ImageView*>(child);
        return nullptr;
    }

    static stage::Vec2 centreOf(const stage::Node* node) {
        const auto size = node->getContentSize();
        return node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
    }
    void tapNode(const stage::Node* node) {
        const auto at = centreOf(node);
        driver.tap(at.x, at.y);
    }

    // Effects played since the events were last cleared, as "file volume".
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& e : driver.sounds()) {
            if (e.what != "playEffect") continue;
            std::ostringstream line;
            line << e.file << " " << e.value;
            out.push_back(line.str());
        }
        return out;
    }
    int effectCount(const std::string& file) const {
        int n = 0;
        for (const auto& e : driver.sounds())
            if (e.what == "playEffect" && e.file == file) ++n;
        return n;
    }

    // Timed and ignore-input blockers on the root layer.
    int blockersUp() const {
        int n = 0;
        for (auto* child : scene->getChildren())
            if (child->getGlobalZOrder() == 1000) ++n;
        return n;
    }

    static CsvData* itemTable() { return CsvManager::getInstance()->getCsvData("Item.csv"); }
    // Every item back to not got and not used, in memory.
    static void clearItemFlags() {
        auto* table = itemTable();
        for (const auto& id : table->getValues("id")) {
            table->setValue(id, "isGet", "0");
            table->setValue(id, "isUse", "0");
        }
    }
    std::filesystem::path savedItems() const { return std::filesystem::path(driver.writableDir()) / "Item.csv"; }
    // The saved row of an item, "id,isGet,isUse"; "" when not saved.
    std::string savedRow(int id) const {
        std::ifstream in(savedItems());
        std::string line;
        const std::string prefix = std::to_string(id) + ",";
        while (std::getline(in, line))
            if (line.rfind(prefix, 0) == 0) return line;
        return "";
    }

    PlayDriver driver;
    GameScene* scene = nullptr;
    ItemListLayer* bar = nullptr;
};

}  // namespace overlaytest
