// The game scene up and running, for the scene and room tests: starts the
// app, fades to the game scene and points the driver's relative paths at
// the top view.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/BackWall/ClocksLayer.h"
#include "ObjectLayer/FrontWall/ShelfLayer.h"
#include "ObjectLayer/FrontWall/ShelfTrumpLayer.h"
#include "ObjectLayer/HomeLayer.h"
#include "ObjectLayer/LeftWall/DishwareShelfLayer.h"
#include "ObjectLayer/ObjectLayer.h"
#include "PlayDriver.h"
#include "Scene/GameScene.h"
#include "Scene/ItemListLayer.h"
#include "stage/Engine.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

// The statics the hub and its placeholders own; the play sessions of one
// binary must not see each other's.
inline void resetRoomStatics() {
    ShelfLayer::currentIndex = 0;
    ClocksLayer::rotateArray.assign(ClocksLayer::CLOCK_NUM, std::vector<float>(ClocksLayer::NEEDLE_NUM, 0.f));
    DishwareShelfLayer::currentHat = DishwareShelfLayer::DEFAULT_HAT;
    ShelfTrumpLayer::currentTrumps = ShelfTrumpLayer::DEFAULT_TRUMPS;
}

// A close-up built by hand, with the framework's fields in reach: `count`
// full-size points named "point0".., the first shown, a counted redraw and
// counted taps on its knobs.
class ProbeLayer : public ObjectLayer {
public:
    static ProbeLayer* create(int count = 1) { return stage::makeObject<ProbeLayer>(count); }
    bool init(int count) {
        if (!ObjectLayer::init(stage::Rect(0, 0, 640, 736))) return false;
        for (int i = 0; i < count; ++i) {
            auto* point = stage::Panel::create();
            point->setName("point" + std::to_string(i));
            point->setAnchorPoint(stage::Vec2(0, 0));
            point->setContentSize(stage::Size(640, 736));
            point->setTouchEnabled(true);
            point->setVisible(i == 0);
            addChild(point);
            points.pushBack(point);
        }
        return true;
    }
    void loadLayer() override { ++redraws; }
    // A 80 x 80 touch-enabled picture on the first point, centred at `at`.
    stage::ImageView* addKnob(const std::string& name, const stage::Vec2& at, bool counted = true) {
        auto* knob = stage::ImageView::create();
        knob->setName(name);
        knob->setContentSize(stage::Size(80, 80));
        knob->setPosition(at);
        knob->setTouchEnabled(true);
        points.at(0)->addChild(knob);
        if (counted) BaseLayer::setWidgetEvent(knob, [this] { ++taps; });
        return knob;
    }
    stage::Widget* point(int i) const { return points.at(i); }

    using ObjectLayer::currentPoint;
    using ObjectLayer::elapsed;
    using ObjectLayer::touchPoint;
    int redraws = 0;
    int taps = 0;
};

class GameSceneFixture : public ::testing::Test {
protected:
    void SetUp() override { openGame(true); }
    void TearDown() override { resetRoomStatics(); }

    // A fresh app on a new game's scene, `settle` seconds after it was
    // built. `tutorialSeen` completes 2001 first; `before` changes the saved
    // state before the scene is built.
    void openGame(bool tutorialSeen, const std::function<void()>& before = nullptr, double settle = 2.1) {
        resetRoomStatics();
        driver.start();
        // The driver keeps its folder across starts, and with it the saves.
        ProgressManager::getInstance()->resetAllData();
        if (tutorialSeen) ProgressManager::getInstance()->complateCondition(ProgressManager::TUTORIAL);
        if (before) before();
        // As the title's start does: its intro would start the title music
        // during the fade.
        SceneManager::getInstance()->currentLayer->stopAllActions();
        SoundManager::getInstance()->stopMusic();
        SceneManager::getInstance()->sceneWithFade(SceneManager::GAME);
        builtAt = driver.now();
        scene = SceneManager::getInstance()->getGameScene();
        ASSERT_NE(scene, nullptr);
        driver.lookupRoot = [this]() -> stage::Node* { return top(); };
        driver.wait(settle);
    }

    // A probe view opened on the top view, as a tapped object opens one.
    ProbeLayer* openProbe(int count = 1) {
        auto* parent = top();
        auto* probe = ProbeLayer::create(count);
        parent->addChild(probe);
        return probe;
    }
    ObjectLayer* top() const { return scene->getObjectLayers().back(); }
    // Taps the inventory slot that holds the item (the slots carry the item
    // id as their tag), which selects it.
    void select(ItemManager::ItemType type) {
        auto* slot = PlayDriver::findBelow(scene->getItemListLayer(), [type](stage::Node* n) {
            return n->getTag() == type && dynamic_cast<stage::Button*>(n);
        });
        ASSERT_NE(slot, nullptr) << "no slot holds " << type;
        ASSERT_EQ(driver.tapNode(slot), "");
        ASSERT_EQ(ItemManager::getInstance()->getCurrentItemType(), type);
    }
    size_t depth() const { return scene->getObjectLayers().size(); }
    // The room tests' steps. A tap on a child of the top view, then `settle`
    // seconds for the tap's short blocker to go.
    void tap(const std::string& path, double settle = 0.2) {
        ASSERT_EQ(driver.tapPath(path), "") << "tapping " << path;
        driver.wait(settle);
    }
    // The footer's BACK, then `backSettle` seconds for the view to close.
    void back() {
        ASSERT_EQ(driver.tapPath("/footer/back"), "");
        driver.wait(backSettle);
    }
    // BACK is there and would take a tap now.
    bool backUsable() const {
        auto* button = node("footer/back");
        return button && driver.whyNotTappable(button).empty();
    }
    HomeLayer* hub() const { return dynamic_cast<HomeLayer*>(scene->getObjectLayers().at(0)); }
    // A node below the scene's root layer.
    stage::Node* node(const std::string& path) const {
        std::string why;
        auto* found = driver.find("/" + path, &why);
        EXPECT_NE(found, nullptr) << why;
        return found;
    }
    bool shown(const std::string& path) const {
        auto* n = node(path);
        return n && n->isVisibleOnScreen();
    }
    // Full-screen blockers on the root layer (short, ignore-input and timed).
    int blockersUp() const {
        int n = 0;
        for (auto* child : scene->getChildren())
            if (child->getGlobalZOrder() == 1000) ++n;
        return n;
    }
    int soundsNamed(const std::string& file) const {
        int n = 0;
        for (const auto& e : driver.sounds())
            if (e.what == "playEffect" && e.file == file) ++n;
        return n;
    }
    void setItem(ItemManager::ItemType type, bool got, bool used) {
        auto* item = ItemManager::getInstance()->getItem(type);
        if (got) item->obtainItem();
        if (used) item->use();
    }
    void complete(ProgressManager::ConditionType type) { ProgressManager::getInstance()->complateCondition(type); }
    bool isComplete(ProgressManager::ConditionType type) {
        return ProgressManager::getInstance()->getCondition(type)->isComplate();
    }

    PlayDriver driver;
    GameScene* scene = nullptr;
    double builtAt = 0;
    double backSettle = 0.3;
};
