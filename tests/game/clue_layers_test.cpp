// What the layouts lay over the pictures so that the game reads without its
// artwork: texts that stand out from what lies under them, layers that fade
// with the picture they are laid on, captions on the tutorial pages, the
// settings' slider names, the dialog's text inside its frame and the card
// order that can be read before the card puzzle is solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/FrameLayer.h"
#include "Constants/Constants.h"
#include "Constants/MessageConstants.h"
#include "GameCommands.h"
#include "Common/KestScene.h"
#include "Manager/SceneManager.h"
#include "MiniGame/FirstGameLayer.h"
#include "MiniGame/SecondGameLayer.h"
#include "ObjectLayer/FrontWall/ShelfTrumpLayer.h"
#include "PlayDriver.h"
#include "ScriptRunner.h"
#include "clue_spots.h"
#include "stage/Layout.h"
#include "stage/Node.h"
#include "stage/Render.h"
#include "stage/Widgets.h"
#include "support/contrast.h"

namespace {

namespace fs = std::filesystem;

struct LayoutFile {
    std::string name;  // as the game names it
    bool expansion;    // laid on an enlarged picture of its name
};

std::vector<LayoutFile> layoutFiles() {
    std::vector<LayoutFile> files;
    const std::string suffix = ".layout.json";
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PACKAGE_ROOT) / "res")) {
        const auto file = entry.path().filename().string();
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix)) continue;
        files.push_back({file.substr(0, file.size() - suffix.size()) + ".csb",
                         entry.path().parent_path().filename() == "Expansions"});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

std::string pathOf(const stage::Node* node) {
    std::string path;
    for (auto* n = node; n; n = n->getParent()) path = "/" + (n->getName().empty() ? "?" : n->getName()) + path;
    return path;
}

// Every node below `root`, in the order they are drawn, hidden ones too:
// whatever is hidden in the layout shows at some point of play.
void allInDrawOrder(stage::Node* node, std::vector<stage::Node*>& out) {
    const auto& kids = node->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) allInDrawOrder(kids[i], out);
    out.push_back(node);
    for (; i < kids.size(); ++i) allInDrawOrder(kids[i], out);
}

bool isPicture(const stage::Node* node) {
    if (auto* image = dynamic_cast<const stage::ImageView*>(node)) return !image->getFileName().empty();
    if (auto* sprite = dynamic_cast<const stage::Sprite*>(node)) return !sprite->getFileName().empty();
    if (auto* button = dynamic_cast<const stage::Button*>(node)) return !button->getNormalFileName().empty();
    return false;
}

// The colour a node paints over its box when it is shown, or false when it
// paints nothing solid there.
bool paintOf(const stage::Node* node, stage::Color3B& colour) {
    if (node->getContentSize().width <= 0 || node->getContentSize().height <= 0) return false;
    if (dynamic_cast<const stage::ColorLayer*>(node)) {
        if (node->getOpacity() < 128) return false;  // a veil, not a ground
        colour = node->getColor();
        return true;
    }
    if (isPicture(node)) {
        // As the renderer draws it: shaded for the ground and the writing on it.
        const auto fill = stage::Renderer::placeholderColour(node);
        colour = times(stage::Color3B(fill.r, fill.g, fill.b), node->getColor());
        return true;
    }
    if (auto* panel = dynamic_cast<const stage::Panel*>(node)) {
        if (!panel->hasBackgroundColor() || panel->getBackgroundColor().a < 128) return false;
        const auto& c = panel->getBackgroundColor();
        colour = stage::Color3B(c.r, c.g, c.b);
        return true;
    }
    return false;
}

using testsupport::contrast;
using testsupport::luminance;

class LayoutsTest : public ::testing::Test {
protected:
    void SetUp() override { driver.start(); }

    // The layout as the game shows it: an enlarged picture's layout lies on
    // the picture.
    stage::Node* shown(const LayoutFile& file) {
        auto* root = stage::LayoutLoader::load(file.name);
        EXPECT_NE(root, nullptr) << file.name;
        if (!root) return nullptr;
        auto* holder = stage::Node::create();
        holders.pushBack(holder);
        if (file.expansion) {
            auto* picture = stage::ImageView::create(baseName(file.name) + ".jpg");
            picture->setContentSize(stage::Size(640, 736));
            picture->setAnchorPoint(stage::Vec2(0, 0));
            picture->addChild(root);
            holder->addChild(picture);
        } else {
            holder->addChild(root);
        }
        return holder;
    }

    PlayDriver driver;
    stage::RefList<stage::Node> holders;
};

// A text, or a button's title, and the colour of what lies under its centre.
struct Lettering {
    stage::Node* node;
    std::string text;
    stage::Color3B ink;
};

std::vector<Lettering> letteringOf(stage::Node* root) {
    std::vector<Lettering> out;
    std::vector<stage::Node*> order;
    allInDrawOrder(root, order);
    for (auto* node : order) {
        if (auto* text = dynamic_cast<stage::Text*>(node)) {
            // An empty text is filled in play (the dialog's message).
            const auto& ink = text->getTextColor();
            out.push_back({node, text->getString(), times(stage::Color3B(ink.r, ink.g, ink.b), node->getColor())});
        } else if (auto* button = dynamic_cast<stage::Button*>(node)) {
            // Tinted or not, the title reads on the button's picture.
            if (!button->getTitleText().empty()) out.push_back({node, button->getTitleText(), button->getTitleColor()});
        }
    }
    return out;
}

// What lies under the lettering's centre: the last node drawn before it (or
// the button itself, under its title) that paints there.
bool groundOf(stage::Node* root, const Lettering& lettering, stage::Color3B& ground, stage::Node*& under) {
    std::vector<stage::Node*> order;
    allInDrawOrder(root, order);
    const auto centre = screenBox(lettering.node).centre();
    auto at = std::find(order.begin(), order.end(), lettering.node);
    if (dynamic_cast<stage::Button*>(lettering.node)) ++at;  // the title is drawn over the button
    while (at != order.begin()) {
        --at;
        if (isBelow(*at, lettering.node) && *at != lettering.node) continue;
        if (screenBox(*at).contains(centre) && paintOf(*at, ground)) {
            under = *at;
            return true;
        }
    }
    return false;
}

}  // namespace

// Every text and button title laid out in the package (a button's title on
// its own picture, tinted or not) reads at 3:1 or more
// against the colour it is drawn on (the relative-luminance contrast of the
// web's accessibility guidelines). A text with nothing under it in its own
// layout lies on what its screen puts below and is not judged here.
TEST_F(LayoutsTest, EveryTextStandsOutFromWhatLiesUnderIt) {
    int judged = 0, judgedButtons = 0;
    for (const auto& file : layoutFiles()) {
        auto* root = shown(file);
        if (!root) continue;
        for (const auto& lettering : letteringOf(root)) {
            stage::Color3B ground;
            stage::Node* under = nullptr;
            if (!groundOf(root, lettering, ground, under)) continue;
            // A text still empty in its layout is judged where it lies on a
            // picture, which is what the renderer shades for it.
            if (lettering.text.empty() && !isPicture(under)) continue;
            ++judged;
            judgedButtons += dynamic_cast<stage::Button*>(lettering.node) != nullptr;
            const double ratio = contrast(lettering.ink, ground);
            EXPECT_GE(ratio, 3.0) << file.name << pathOf(lettering.node) << " \"" << lettering.text << "\" in "
                                  << describeColour(lettering.ink) << " on " << describeColour(ground) << " of "
                                  << pathOf(under);
        }
    }
    EXPECT_GT(judged, 80);
    EXPECT_GT(judgedButtons, 10);
}

// A picture that fades takes along everything laid on it: no node below a
// picture holds its children's opacity back.
TEST_F(LayoutsTest, WhatIsLaidOnAPictureFadesWithIt) {
    for (const auto& file : layoutFiles()) {
        auto* root = shown(file);
        if (!root) continue;
        std::vector<stage::Node*> order;
        allInDrawOrder(root, order);
        for (auto* picture : order) {
            if (!isPicture(picture)) continue;
            const auto before = picture->getOpacity();
            picture->setOpacity(0);
            std::vector<stage::Node*> below;
            allInDrawOrder(picture, below);
            for (auto* node : below)
                EXPECT_EQ(node->getDisplayedOpacity(), 0)
                    << file.name << pathOf(node) << " stays when " << pathOf(picture) << " fades";
            picture->setOpacity(before);
        }
    }
}

// The fallen forest sign is see-through, and so is everything on it: its
// numbered dots do not stay over the party venue.
TEST(FallenSign, LeavesNothingOfItsDotsInTheSnapshot) {
    PlayDriver driver;
    driver.start();
    std::istringstream script(
        "set condition 2001 complete\nset item 1005 used\nset condition 2017 complete\nset condition 2012 complete\n"
        "restart\nwait-until /fade 10\ntap /fade\nwait 6\nright\nwait 0.4\ntap right/rabbit\nwait 0.4\n"
        "tap rabbit\nwait 0.4\ntap front\nwait 0.6\nexpect top ForestRoadLayer\n");
    ScriptRunner runner(driver);
    GameCommands::install(runner, driver);
    ASSERT_TRUE(runner.run(script, "fallen sign")) << runner.failure();
    const auto image = driver.snapshot();
    ASSERT_FALSE(image.empty());
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        auto* dot = driver.find("obj/dot" + std::to_string(k));
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->getDisplayedOpacity(), 0);
        auto* number = dot->getChildByName("number");
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getDisplayedOpacity(), 0);
        EXPECT_LT(countNear(image, screenBox(dot), stage::Color3B(40, 40, 40), 20), 4) << "the digit still shows";
        EXPECT_LT(countNear(image, screenBox(dot), stage::Color3B(250, 250, 240), 4), 4) << "the dot still shows";
    }
}

// ------------------------------------------------------------ tutorials

namespace {

bool hasChinese(const std::string& text) {
    // A character of the CJK block U+4E00..U+9FFF is three bytes from E4 to E9.
    for (unsigned char c : text)
        if (c >= 0xE4 && c <= 0xE9) return true;
    return false;
}

struct Pages {
    const char* layout;
    std::vector<std::string> pages;
    // Words the captions must name somewhere (the window's keys among them).
    std::vector<std::string> named;
};

const std::vector<Pages> TUTORIALS = {
    {"TutorialLayer.csb", {"tap", "press_hold", "music", "memo", "hint"}, {"鼠标", "右边缘", "菜单", "提示", "音乐"}},
    {"FirstGameLayer.csb", {"tutorial_1", "tutorial_2", "tutorial_3"}, {"倾斜", "←", "→", "方向键", "鼠标"}},
    {"SecondGameLayer.csb", {"tutorial_1", "tutorial_2", "tutorial_3"}, {"红", "鼠标"}},
};

// A page's caption: the text laid on it (on a band of its own, or on it).
stage::Text* captionOf(stage::Node* page) {
    return dynamic_cast<stage::Text*>(
        PlayDriver::findBelow(page, [](stage::Node* n) { return dynamic_cast<stage::Text*>(n) != nullptr; }));
}

}  // namespace

// Each tutorial page carries a caption in Chinese that lies inside the page
// and fades in and out with it; between them the captions name the gestures
// and the keys that stand in for them in the window.
TEST_F(LayoutsTest, EveryTutorialPageHasACaptionThatGoesWithIt) {
    for (const auto& tutorial : TUTORIALS) {
        SCOPED_TRACE(tutorial.layout);
        auto* root = shown({tutorial.layout, false});
        ASSERT_NE(root, nullptr);
        std::string all;
        for (const auto& name : tutorial.pages) {
            SCOPED_TRACE(name);
            auto* page = PlayDriver::findBelow(root, [&name](stage::Node* n) { return n->getName() == name; });
            ASSERT_NE(page, nullptr);
            auto* caption = captionOf(page);
            ASSERT_NE(caption, nullptr) << "no caption";
            EXPECT_TRUE(hasChinese(caption->getString())) << caption->getString();
            all += caption->getString();
            const auto box = screenBox(caption), frame = screenBox(page);
            EXPECT_TRUE(box.x0 >= frame.x0 && box.x1 <= frame.x1 && box.y0 >= frame.y0 && box.y1 <= frame.y1)
                << "caption reaches out of its page";
            // Hidden in the layout until the page fades in.
            EXPECT_EQ(caption->getDisplayedOpacity(), 0);
            page->setOpacity(255);
            EXPECT_EQ(caption->getDisplayedOpacity(), 255);
            page->setOpacity(0);
        }
        for (const auto& word : tutorial.named) EXPECT_NE(all.find(word), std::string::npos) << word;
    }
}

// In the drawn frame the first page of the game's tutorial shows its caption.
TEST(TutorialCaption, ShowsOnTheFirstPageInTheSnapshot) {
    PlayDriver driver;
    driver.start();
    std::istringstream script("wait-until /fade 10\ntap /fade\nwait 6\n");
    ScriptRunner runner(driver);
    GameCommands::install(runner, driver);
    ASSERT_TRUE(runner.run(script, "tutorial")) << runner.failure();
    auto* page = PlayDriver::findBelow(SceneManager::getInstance()->currentLayer,
                                       [](stage::Node* n) { return n->getName() == "tap"; });
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getDisplayedOpacity(), 255);
    auto* caption = captionOf(page);
    ASSERT_NE(caption, nullptr);
    const auto image = driver.snapshot();
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(probeClueSpot(image, caption, {ClueSpot::Kind::Words, "", {}, caption->getString(), 1.f, false}), "");
}

// ------------------------------------------------------------ settings and dialog

// Each volume slider carries its name beside its value.
TEST_F(LayoutsTest, TheSettingsSlidersSayWhichIsMusicAndWhichEffects) {
    auto* root = shown({Constants::SettingLayer::NAME, false});
    ASSERT_NE(root, nullptr);
    const std::pair<const char*, const char*> sliders[] = {{"se", "音效"}, {"bgm", "音乐"}};
    std::vector<ScreenBox> boxes;
    for (const auto& [name, word] : sliders) {
        SCOPED_TRACE(name);
        auto* slider = PlayDriver::findBelow(root, [name = std::string(name)](stage::Node* n) {
            return n->getName() == name && dynamic_cast<stage::Slider*>(n);
        });
        ASSERT_NE(slider, nullptr);
        auto* caption = dynamic_cast<stage::Text*>(slider->getChildByName("caption"));
        ASSERT_NE(caption, nullptr);
        EXPECT_NE(caption->getString().find(word), std::string::npos) << caption->getString();
        auto* label = slider->getChildByName("label");
        ASSERT_NE(label, nullptr);
        boxes.push_back(screenBox(caption));
        boxes.push_back(screenBox(label));
        boxes.push_back(screenBox(slider));
    }
    // Nothing of one overlaps another.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const auto &a = boxes[i], &b = boxes[j];
            EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << i << " overlaps " << j;
        }
}

// The bonus-hunt note is drawn 1.2 times larger; even so every dialog text
// stays inside the frame, above its buttons.
TEST(DialogText, StaysInsideTheFrameAtItsScale) {
    PlayDriver driver;
    driver.start();
    for (const auto& message : {MessageConstants::FrameLayer::GINGER, MessageConstants::FrameLayer::EN_GINGER,
                                MessageConstants::FrameLayer::NEW_GAME, MessageConstants::FrameLayer::ITEM_MAX}) {
        SCOPED_TRACE(message);
        auto* dialog = FrameLayer::createWithText(FrameLayer::YES_NO, message, FrameLayer::fileName::WARNING);
        ASSERT_NE(dialog, nullptr);
        auto* frame = PlayDriver::findBelow(dialog, [](stage::Node* n) { return n->getName() == "frame"; });
        auto* text = dialog->getText();
        auto* yes = PlayDriver::findBelow(dialog, [](stage::Node* n) { return n->getName() == "Yes"; });
        ASSERT_TRUE(frame && text && yes);
        const auto f = screenBox(frame), t = screenBox(text), b = screenBox(yes);
        EXPECT_GE(t.x0, f.x0);
        EXPECT_LE(t.x1, f.x1);
        EXPECT_LE(t.y1, f.y1);
        EXPECT_GE(t.y0, b.y1) << "the text runs into the buttons";
        dialog->removeFromParent();
    }
}

// ------------------------------------------------------------ card order

// The card pictures a player can reach before the card puzzle gives the
// rabbit key (the big rabbit's chest and the book's table; the clue table
// walks to both on a fresh game) show, between them, every place of the
// answer with its rank.
TEST_F(LayoutsTest, TheCardPicturesBeforeTheKeyShowTheWholeOrder) {
    std::map<int, std::string> shownRanks;
    for (const auto& picture : {Constants::Expansions::TRUMP_7, Constants::Expansions::TRUMP_9}) {
        auto* root = shown({baseName(picture) + ".csb", true});
        ASSERT_NE(root, nullptr);
        std::vector<stage::Node*> order;
        allInDrawOrder(root, order);
        for (auto* card : order) {
            auto* rank = dynamic_cast<stage::Text*>(card->getChildByName("rank"));
            if (!rank) continue;
            auto* slots = card->getParent()->getChildByName(card->getName() + "_slots");
            ASSERT_NE(slots, nullptr) << pathOf(card);
            int marked = 0;
            for (int s = 1; s <= 6; ++s) {
                auto* slot = slots->getChildByName("slot" + std::to_string(s));
                ASSERT_NE(slot, nullptr);
                if (slot->getColor() == stage::Color3B(40, 40, 40)) {
                    EXPECT_EQ(marked, 0) << pathOf(card) << " marks two places";
                    marked = s;
                }
            }
            ASSERT_NE(marked, 0) << pathOf(card);
            shownRanks[marked] = rank->getString();
        }
    }
    const std::map<std::string, std::string> rankOfFile = {
        {"trump_queen.png", "Q"}, {"trump_ace.png", "A"}, {"trump_king.png", "K"}, {"trump_jack.png", "J"}};
    for (int place = 1; place <= 6; ++place) {
        SCOPED_TRACE(place);
        ASSERT_TRUE(shownRanks.count(place)) << "no picture before the key shows this place";
        EXPECT_EQ(shownRanks[place], rankOfFile.at(ShelfTrumpLayer::CORRECT_TRUMPS.at(place - 1)));
    }
}
