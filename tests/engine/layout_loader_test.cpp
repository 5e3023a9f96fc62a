// Building node trees from layout files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "stage/Engine.h"
#include "stage/Files.h"
#include "stage/Layout.h"
#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

using namespace stage;
namespace fs = std::filesystem;

namespace {

// Builds node trees from layout JSON through LayoutLoader and checks either the resulting nodes or
// the lines left in the log. Setup resets the shared engine, installs a 640 by 1136 view and
// points the file search at the test data and a scratch directory. Tests either load a fixture by
// name or pass JSON text to loadText, which writes it to the scratch directory and loads it back
// under a ".csb" name. The log is emptied at the end of setup, so a test can assert on its whole
// contents. Teardown puts the search paths back, since the file service is shared beyond one test.
class Layouts : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::get().reset();
        auto* view = View::create("layouts", Rect(0, 0, 640, 1136), 1.f);
        // Design size equals view size here, so sizes taken from the screen come out as 640 by
        // 1136; the bare "Layer" case below depends on that.
        view->setDesignResolutionSize(640, 1136, View::Policy::ShowAll);
        Engine::get().setView(view);
        // The process id keeps test processes running at the same time from writing to, or
        // removing, each other's directory.
        scratch = fs::path(::testing::TempDir()) / ("layouts_" + std::to_string(::getpid()));
        fs::create_directories(scratch);
        // Must be read before the next call replaces the paths, or teardown would have nothing to
        // restore.
        savedPaths = Files::get().getSearchPaths();
        const std::string data = TEST_DATA_DIR;
        // Listing the pictures directory on its own lets a layout name a picture by bare file
        // name; the scratch directory is what makes files written by loadText findable.
        Files::get().setSearchPaths({data + "/layouts", data + "/layouts/pictures", scratch.string()});
        // Comes last so that nothing logged during setup is counted by tests that expect an empty
        // log or exactly one line.
        LogCapture::get().clear();
    }
    void TearDown() override {
        Files::get().setSearchPaths(savedPaths);
        fs::remove_all(scratch);
        Engine::get().reset();
        // A loaded root that no test retained is still held by the pool, so draining here keeps it
        // from living on into the next test.
        ReleasePool::get().drain();
    }

    // Writes "<name>.layout.json" and loads it as "<name>.csb".
    Node* loadText(const std::string& name, const std::string& json) {
        // The stream is a temporary, destroyed at the end of this statement, which flushes and
        // closes the file before the loader opens it. A named stream would still be open, perhaps
        // with unwritten text, during the load.
        std::ofstream(scratch / (name + ".layout.json")) << json;
        // The node comes back autoreleased: a caller that drains the pool and goes on using it
        // must retain it first.
        return LayoutLoader::load(name + ".csb");
    }

    fs::path scratch;
    std::vector<std::string> savedPaths;
};

TEST_F(Layouts, FileNamesDropTheLastExtensionOnly) {
    // The last two rows are the tricky ones: the dot in "old.v2/Board" belongs to a directory and
    // must not be cut at, and "Two.dots.csb" loses ".csb" but keeps ".dots".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GameScene.csb", "GameScene.layout.json"},
        {"res/ShelfLayer.csb", "res/ShelfLayer.layout.json"},
        {"MemoLayer", "MemoLayer.layout.json"},
        {"old.v2/Board", "old.v2/Board.layout.json"},
        {"Two.dots.csb", "Two.dots.layout.json"},
    };
    for (const auto& [given, file] : cases) EXPECT_EQ(LayoutLoader::fileNameFor(given), file) << given;
}

TEST_F(Layouts, NamesRepeatedAtDifferentDepthsFindTheirOwnNodes) {
    Node* root = LayoutLoader::load("NestedRoom.csb");
    ASSERT_NE(root, nullptr);
    // A correct fixture must load without a single remark, so a key the loader stops recognising
    // shows up here.
    EXPECT_TRUE(LogCapture::get().lines().empty());
    EXPECT_NE(dynamic_cast<Layer*>(root), nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(640, 736));

    // Draw order: local z, ties in file order.
    std::vector<std::string> order;
    for (Node* child : root->getChildren()) order.push_back(child->getName());
    // The names do not tell the order: "front" has local z 2, and "back" still comes after it.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "item", "front", "back"}));

    Node* top = root->getChildByName("item");
    ASSERT_NE(dynamic_cast<Sprite*>(top), nullptr);
    // Tags tell the three nodes called "item" apart: 4 under the root, 1 under the outer "front"
    // and 3 under the inner one.
    EXPECT_EQ(top->getTag(), 4);
    EXPECT_EQ(top->getContentSize(), Size(40, 24));

    auto* front = dynamic_cast<ImageView*>(root->getChildByName("front"));
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->getTag(), 10);
    EXPECT_EQ(front->getLocalZOrder(), 2);
    EXPECT_EQ(front->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(root->getChildByTag(10), front);

    order.clear();
    for (Node* child : front->getChildren()) order.push_back(child->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"label", "front", "item"}));

    auto* item = dynamic_cast<Button*>(front->getChildByName("item"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTag(), 1);
    EXPECT_EQ(item->getPosition(), Vec2(40, 50));

    Node* inner = front->getChildByName("front");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getTag(), 11);
    auto* deepest = dynamic_cast<ImageView*>(inner->getChildByName("item"));
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(deepest->getTag(), 3);
    EXPECT_FALSE(deepest->isVisible());
    // Tag 1 is on the button beside this node, not below it, so the lookup must not wander out to
    // siblings.
    EXPECT_EQ(inner->getChildByTag(1), nullptr);

    EXPECT_EQ(root->getChildByName("back")->getTag(), Node::INVALID_TAG);
}

TEST_F(Layouts, TheRootComesBackAutoreleased) {
    Node* root = LayoutLoader::load("NestedRoom.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(ReleasePool::get().contains(root));
    // This one reference is the pool's pending release, not a lasting owner.
    EXPECT_EQ(root->getReferenceCount(), 1u);
    // Once the pool drains, the one holder of each node is its parent.
    root->retain();
    // The retain raised the root's count to 2 and the drain takes one away, leaving 1. Without
    // that retain the drain would destroy the tree and the checks after it would read freed
    // memory.
    ReleasePool::get().drain();
    EXPECT_EQ(root->getReferenceCount(), 1u);
    for (Node* child : root->getChildren()) EXPECT_EQ(child->getReferenceCount(), 1u) << child->getName();
    // Gives up the last reference, which destroys the root.
    root->release();
}

TEST_F(Layouts, AMissingFileIsLoggedAndGivesNull) {
    EXPECT_EQ(LayoutLoader::load("GameScene.csb"), nullptr);
    // The message carries the name the caller asked for, with ".csb", not the ".layout.json" name
    // that is looked up.
    EXPECT_TRUE(LogCapture::get().contains("layout not found: GameScene.csb"));
}

TEST_F(Layouts, AFixtureWithATrailingCommaIsMalformed) {
    EXPECT_EQ(LayoutLoader::load("BrokenRoom.csb"), nullptr);
    // An ASSERT, because the next statement indexes the first line and must not run on an empty
    // log.
    ASSERT_EQ(LogCapture::get().lines().size(), 1u);
    const std::string& line = LogCapture::get().lines()[0];
    // Searching backwards from position 0 can match at the start of the line and nowhere else, so
    // this is a "starts with" test.
    EXPECT_EQ(line.rfind("layout malformed: BrokenRoom.csb: ", 0), 0u) << line;
    EXPECT_NE(line.find("line 5"), std::string::npos) << line;
}

struct Malformed {
    const char* what;
    const char* json;
    // Looked for anywhere in the logged line, so "parse error" can stand for a parser message
    // whose remaining wording is left open.
    const char* reason;
};

TEST_F(Layouts, MalformedFilesAreLoggedWithTheReasonAndGiveNull) {
    // Reasons name the faulty node by its path, counting children from 0: in "deep bad font size"
    // the empty object is a valid child 0, so the fault is at root.children[0].children[1]. One
    // bad value at any of these depths rejects the whole file.
    const std::vector<Malformed> cases = {
        {"empty file", "", "parse error"},
        {"cut short", R"({"type": "Node",)", "parse error"},
        {"root is an array", "[]", "root: a node must be an object"},
        {"type is not text", R"({"type": 3})", R"(root: "type" must be a string)"},
        {"unknown type", R"({"type": "Widgetz"})", R"(root: unknown type "Widgetz")"},
        {"children not an array", R"({"children": {}})", R"(root: "children" must be an array)"},
        {"child not an object", R"({"children": [1]})", "root.children[0]: a node must be an object"},
        {"position of one number", R"({"children": [{"position": [1]}]})",
         R"(root.children[0]: "position" must be [x, y])"},
        {"opacity out of range", R"({"opacity": 300})", R"(root: "opacity" must be a whole number from 0 to 255)"},
        {"fractional tag", R"({"tag": 1.5})", R"(root: "tag" must be a whole number)"},
        {"colour of two channels", R"({"type": "Sprite", "color": [1, 2]})", R"(root: "color" must be [r, g, b])"},
        {"visible as text", R"({"visible": "no"})", R"(root: "visible" must be true or false)"},
        {"deep bad font size", R"({"children": [{"children": [{}, {"type": "Text", "fontSize": "big"}]}]})",
         R"(root.children[0].children[1]: "fontSize" must be a number)"},
        {"bad scale", R"({"scale": [1, 2, 3]})", R"(root: "scale" must be a number or [x, y])"},
        {"unknown alignment", R"({"type": "Text", "hAlign": "middle"})",
         R"(root: "hAlign" must be "left", "center" or "right")"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the second case would find two lines and fail the count of one below.
        LogCapture::get().clear();
        const std::string name = "Bad" + std::to_string(n++);
        EXPECT_EQ(loadText(name, c.json), nullptr);
        const std::string prefix = "layout malformed: " + name + ".csb: ";
        ASSERT_EQ(LogCapture::get().lines().size(), 1u);
        const std::string& line = LogCapture::get().lines()[0];
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

TEST_F(Layouts, UnknownKeysAreLoggedAndSkipped) {
    Node* root = loadText("Typo", R"({"type": "Sprite", "postion": [5, 5], "title": "x", "tag": 2})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTag(), 2);
    // The misspelt key leaves the position at its default, while "tag", which follows the unknown
    // keys, is still applied. An unknown key is skipped; a bad value for a known key rejects the
    // file.
    EXPECT_EQ(root->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(LogCapture::get().contains("layout Typo.csb: root: key \"postion\" ignored for Sprite"));
    // "title" is accepted for a Button further down, so the set of known keys depends on the
    // node's type.
    EXPECT_TRUE(LogCapture::get().contains("layout Typo.csb: root: key \"title\" ignored for Sprite"));
}

struct PropertyCase {
    const char* what;
    const char* json;
    // Receives the loaded root. A failed ASSERT inside returns from this function alone, so the
    // loop below still goes on to the next case.
    std::function<void(Node*)> check;
};

TEST_F(Layouts, PropertiesLandOnTheirNodes) {
    const std::vector<PropertyCase> cases = {
        {"plain node defaults", R"({})",
         [](Node* n) {
             EXPECT_EQ(n->getTag(), Node::INVALID_TAG);
             EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0));
             EXPECT_EQ(n->getOpacity(), 255);
             EXPECT_TRUE(n->isVisible());
             EXPECT_EQ(n->getName(), "");
         }},
        {"widget defaults", R"({"type": "ImageView", "file": "orange_30x20.png"})",
         [](Node* n) {
             auto* w = dynamic_cast<ImageView*>(n);
             ASSERT_NE(w, nullptr);
             // Widgets start with a centred anchor, unlike the plain node above, whose anchor is
             // (0, 0).
             EXPECT_EQ(w->getAnchorPoint(), Vec2(0.5f, 0.5f));
             EXPECT_TRUE(w->isCascadeOpacityEnabled());
             EXPECT_FALSE(w->isTouchEnabled());
             EXPECT_EQ(w->getFileName(), "orange_30x20.png");
             // With no "size" key the picture supplies the size; the next case shows an explicit
             // size taking precedence.
             EXPECT_EQ(w->getContentSize(), Size(30, 20));
         }},
        {"size wins over the picture", R"({"type": "ImageView", "file": "orange_30x20.png", "size": [50, 60]})",
         [](Node* n) { EXPECT_EQ(n->getContentSize(), Size(50, 60)); }},
        {"geometry",
         R"({"type": "Sprite", "position": [10, 20], "anchor": [0, 1], "scale": [2, 3], "rotation": 45})",
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), Vec2(10, 20));
             EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 1));
             EXPECT_FLOAT_EQ(n->getScaleX(), 2);
             EXPECT_FLOAT_EQ(n->getScaleY(), 3);
             EXPECT_FLOAT_EQ(n->getRotation(), 45);
         }},
        {"one scale for both", R"({"scale": 0.5})",
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 0.5f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 0.5f);
         }},
        {"appearance and identity",
         R"({"type": "Panel", "name": "obj", "tag": 7, "opacity": 0, "visible": false, "color": [1, 2, 3],
             "cascadeOpacity": false, "globalZ": 255, "z": 4, "touchEnabled": true})",
         [](Node* n) {
             auto* w = dynamic_cast<Panel*>(n);
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->getName(), "obj");
             EXPECT_EQ(w->getTag(), 7);
             // 0 is the low end of the accepted range and must not be mistaken for "not given",
             // which would leave 255.
             EXPECT_EQ(w->getOpacity(), 0);
             EXPECT_FALSE(w->isVisible());
             EXPECT_EQ(w->getColor(), Color3B(1, 2, 3));
             // Overrides the widget default of true, so a false here proves the key was read.
             EXPECT_FALSE(w->isCascadeOpacityEnabled());
             EXPECT_FLOAT_EQ(w->getGlobalZOrder(), 255);
             EXPECT_EQ(w->getLocalZOrder(), 4);
             EXPECT_TRUE(w->isTouchEnabled());
         }},
        {"button",
         R"({"type": "Button", "file": "frame_40x24.jpg", "pressed": "orange_30x20.png", "title": "A",
             "fontSize": 40, "touchEnabled": false, "enabled": false})",
         [](Node* n) {
             auto* b = dynamic_cast<Button*>(n);
             ASSERT_NE(b, nullptr);
             EXPECT_EQ(b->getNormalFileName(), "frame_40x24.jpg");
             EXPECT_EQ(b->getPressedFileName(), "orange_30x20.png");
             // The normal picture sets the size, 40 by 24; the pressed one is 30 by 20 and has no
             // say.
             EXPECT_EQ(b->getContentSize(), Size(40, 24));
             EXPECT_EQ(b->getTitleText(), "A");
             EXPECT_FLOAT_EQ(b->getTitleFontSize(), 40);
             EXPECT_FALSE(b->isTouchEnabled());
             EXPECT_FALSE(b->isEnabled());
         }},
        {"measured text", R"({"type": "Text", "text": "50 %", "fontSize": 20, "font": "Arial"})",
         [](Node* n) {
             auto* t = dynamic_cast<Text*>(n);
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->getString(), "50 %");
             EXPECT_EQ(t->getFontName(), "Arial");
             // Four characters at font size 20 measure 40 wide, 10 for each, and 24 high, which is
             // 1.2 times the font size.
             EXPECT_FLOAT_EQ(t->getContentSize().width, 40);
             EXPECT_FLOAT_EQ(t->getContentSize().height, 24);
         }},
        {"text in an area", R"({"type": "Text", "text": "note", "areaSize": [630, 2272]})",
         [](Node* n) {
             // A given area replaces the measured size, however short the text.
             EXPECT_EQ(n->getContentSize(), Size(630, 2272));
             auto* t = dynamic_cast<Text*>(n);
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->getHorizontalAlign(), TextAlign::Start);
             EXPECT_EQ(t->getVerticalAlign(), TextAlign::Start);
         }},
        {"aligned text", R"({"type": "Text", "text": "7", "areaSize": [60, 60], "hAlign": "centre", "vAlign": "bottom"})",
         [](Node* n) {
             auto* t = dynamic_cast<Text*>(n);
             ASSERT_NE(t, nullptr);
             // The file says "centre", so both spellings are accepted although the error message
             // above offers "center".
             EXPECT_EQ(t->getHorizontalAlign(), TextAlign::Centre);
             EXPECT_EQ(t->getVerticalAlign(), TextAlign::End);
         }},
        {"slider", R"({"type": "Slider", "percent": 150, "file": "orange_30x20.png"})",
         [](Node* n) {
             auto* s = dynamic_cast<Slider*>(n);
             ASSERT_NE(s, nullptr);
             // 150 is clamped to 100 rather than rejected, unlike an opacity of 300.
             EXPECT_EQ(s->getPercent(), 100);
             EXPECT_EQ(s->getBarFileName(), "orange_30x20.png");
             EXPECT_EQ(s->getContentSize(), Size(30, 20));
             // No "touchEnabled" key is given: a slider takes touches by default, where an image
             // view does not.
             EXPECT_TRUE(s->isTouchEnabled());
         }},
        {"panel colour", R"({"type": "Panel", "backgroundColor": [10, 20, 30, 40]})",
         [](Node* n) {
             auto* p = dynamic_cast<Panel*>(n);
             ASSERT_NE(p, nullptr);
             EXPECT_TRUE(p->hasBackgroundColor());
             // The background colour has a fourth channel for alpha, whereas "color" takes three
             // and leaves transparency to "opacity".
             EXPECT_EQ(p->getBackgroundColor(), Color4B(10, 20, 30, 40));
         }},
        {"edit box",
         R"({"type": "EditBox", "size": [640, 250], "file": "orange_30x20.png", "maxLength": 1000,
             "placeholder": "memo", "text": "hi", "fontSize": 30})",
         [](Node* n) {
             auto* e = dynamic_cast<EditBox*>(n);
             ASSERT_NE(e, nullptr);
             EXPECT_EQ(e->getContentSize(), Size(640, 250));
             EXPECT_EQ(e->getMaxLength(), 1000);
             EXPECT_EQ(e->getPlaceHolder(), "memo");
             EXPECT_EQ(e->getText(), "hi");
             EXPECT_FLOAT_EQ(e->getFontSize(), 30);
             ASSERT_NE(e->getBackground(), nullptr);
             EXPECT_EQ(e->getBackground()->getFileName(), "orange_30x20.png");
         }},
        {"colour layer", R"({"type": "ColorLayer", "color": [10, 20, 30], "opacity": 128, "size": [100, 50]})",
         [](Node* n) {
             ASSERT_NE(dynamic_cast<ColorLayer*>(n), nullptr);
             EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
             EXPECT_EQ(n->getOpacity(), 128);
             EXPECT_EQ(n->getContentSize(), Size(100, 50));
         }},
        {"layer fills the screen", R"({"type": "Layer"})",
         [](Node* n) { EXPECT_EQ(n->getContentSize(), Size(640, 1136)); }},
        {"nine slices", R"({"type": "NineSliceSprite", "file": "orange_30x20.png", "insets": [1, 2, 3, 4]})",
         [](Node* n) {
             auto* s = dynamic_cast<NineSliceSprite*>(n);
             ASSERT_NE(s, nullptr);
             // The four numbers are read as x, y, width and height, not as distances from four
             // edges: [1, 2, 3, 4] gives origin (1, 2) and size 3 by 4.
             EXPECT_EQ(s->getInsets().origin, Vec2(1, 2));
             EXPECT_EQ(s->getInsets().size, Size(3, 4));
         }},
        {"particles", R"({"type": "ParticleSystem", "file": "star.plist"})",
         [](Node* n) {
             auto* p = dynamic_cast<ParticleSystem*>(n);
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->getDefinition(), "star.plist");
         }},
        {"drawing", R"({"type": "DrawNode"})", [](Node* n) { EXPECT_NE(dynamic_cast<DrawNode*>(n), nullptr); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter gives each case a file of its own, Case0, Case1 and so on.
        Node* node = loadText("Case" + std::to_string(n++), c.json);
        // On failure this prints the newest log line, which holds the loader's reason. The empty
        // check is needed because back() on an empty vector is undefined. Unlike a failure inside
        // a check, this one ends the whole test.
        ASSERT_NE(node, nullptr) << (LogCapture::get().lines().empty() ? "" : LogCapture::get().lines().back());
        c.check(node);
    }
}

}  // namespace
