// How widgets claim, follow and report a touch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stage/Engine.h"
#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

using namespace stage;
using Type = Widget::TouchEventType;

namespace {

const char* typeName(Type t) {
    switch (t) {
        case Type::BEGAN: return "BEGAN";
        case Type::MOVED: return "MOVED";
        case Type::ENDED: return "ENDED";
        case Type::CANCELED: return "CANCELED";
    }
    // Reached only by a value that matches none of the four cases. The switch has no default, so a
    // compiler that checks enum switches can point at a missing case.
    return "?";
}

class WidgetTouch : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::get().reset();
        auto* view = View::create("widgets", Rect(0, 0, 640, 1136), 1.f);
        // The design resolution equals the view's size, so a touch at (320, 500) and the scene
        // point (320, 500) are the same place, and the tests use one set of numbers for both.
        view->setDesignResolutionSize(640, 1136, View::Policy::ShowAll);
        Engine::get().setView(view);
        scene = Scene::create();
        Engine::get().runWithScene(scene);
        LogCapture::get().clear();
    }
    void TearDown() override {
        Engine::get().reset();
        // The pool may still hold nodes the test created; draining it after the engine has let go
        // keeps them from living on into the next test.
        ReleasePool::get().drain();
    }

    // 100 x 100 around `at`: with the default centre anchor it covers at +- 50.
    static Button* button(Node* parent, const Vec2& at = Vec2(320, 500)) {
        auto* b = Button::create();
        b->setContentSize(Size(100, 100));
        b->setPosition(at);
        parent->addChild(b);
        return b;
    }
    // Everything the widget reports, as text.
    static void record(Widget* w, std::vector<std::string>& out, const std::string& who = "") {
        // `out` is captured by reference, so it must outlive every touch the widget can still
        // report; `who` is copied. With who "under ", a BEGAN is stored as "under BEGAN".
        w->addTouchEventListener([&out, who](Ref*, Type t) { out.push_back(who + typeName(t)); });
    }
    // Begins and ends at one point with no move between, so a claimed tap reports BEGAN and ENDED
    // but no MOVED.
    static void tap(float x, float y) {
        Engine::get().touchBegan(x, y);
        Engine::get().touchEnded(x, y);
    }

    Scene* scene = nullptr;
};

// One row of the gesture table. An empty `expected` says the button never claimed the touch;
// `cancelled` ends the gesture through touchCancelled instead of touchEnded.
struct Gesture {
    const char* what;
    Vec2 start;
    std::vector<Vec2> moves;
    Vec2 end;
    bool cancelled;
    std::vector<std::string> expected;
};

TEST_F(WidgetTouch, GesturesReportTheirEventsInOrder) {
    // The button covers 270..370 x 450..550. Where a touch begins decides whether the button
    // follows it at all, and where it is lifted decides between ENDED and CANCELED: (500, 500) is
    // outside, (330, 510) inside. The edge row uses two opposite corners, and both count as hits.
    const std::vector<Gesture> gestures = {
        {"tap inside", {320, 500}, {}, {320, 500}, false, {"BEGAN", "ENDED"}},
        {"tap on the edge", {370, 550}, {}, {270, 450}, false, {"BEGAN", "ENDED"}},
        {"dragged out and lifted outside", {320, 500}, {{400, 500}, {500, 500}}, {500, 500}, false,
         {"BEGAN", "MOVED", "MOVED", "CANCELED"}},
        {"dragged out and back in", {320, 500}, {{500, 500}, {330, 510}}, {330, 510}, false,
         {"BEGAN", "MOVED", "MOVED", "ENDED"}},
        {"begun outside, lifted inside", {100, 100}, {{320, 500}}, {320, 500}, false, {}},
        {"cancelled by the system", {320, 500}, {{325, 505}}, {325, 505}, true, {"BEGAN", "MOVED", "CANCELED"}},
    };
    for (const auto& g : gestures) {
        SCOPED_TRACE(g.what);
        // Each gesture gets its own button, taken off the scene at the end of the pass, so buttons
        // do not pile up on one spot and none on the scene still writes to an `events` that is
        // gone.
        Button* b = button(scene);
        std::vector<std::string> events;
        record(b, events);
        Engine::get().touchBegan(g.start.x, g.start.y);
        for (const auto& m : g.moves) Engine::get().touchMoved(m.x, m.y);
        if (g.cancelled)
            Engine::get().touchCancelled(g.end.x, g.end.y);
        else
            Engine::get().touchEnded(g.end.x, g.end.y);
        EXPECT_EQ(events, g.expected);
        // A touch the button did not claim gives it no positions to compare.
        if (!g.expected.empty()) {
            EXPECT_EQ(b->getTouchBeganPosition(), g.start);
            EXPECT_EQ(b->getTouchEndPosition(), g.end);
        }
        b->removeFromParent();
    }
}

struct ClaimCase {
    const char* what;
    // Gets the widget under test and its parent (already in the scene).
    std::function<void(Button*, Node*)> setup;
    Vec2 at;
    bool claims;
};

// A touch that the widget does not claim must reach the panel lying under it.
TEST_F(WidgetTouch, ClaimsOnlyWhenShownEnabledAndHit) {
    const std::vector<ClaimCase> cases = {
        {"plain", [](Button*, Node*) {}, {320, 500}, true},
        {"outside", [](Button*, Node*) {}, {320, 600}, false},
        {"hidden", [](Button* b, Node*) { b->setVisible(false); }, {320, 500}, false},
        {"hidden parent", [](Button*, Node* p) { p->setVisible(false); }, {320, 500}, false},
        {"fully transparent", [](Button* b, Node*) { b->setOpacity(0); }, {320, 500}, true},
        {"transparent parent", [](Button*, Node* p) { p->setOpacity(0); }, {320, 500}, true},
        {"touch disabled", [](Button* b, Node*) { b->setTouchEnabled(false); }, {320, 500}, false},
        {"disabled button", [](Button* b, Node*) { b->setEnabled(false); }, {320, 500}, false},
        {"off the scene", [](Button* b, Node*) { b->removeFromParentAndCleanup(false); }, {320, 500}, false},
        // The parent doubles everything around its origin: the widget now covers 540..740 x 900..1100.
        {"scaled parent, inside", [](Button*, Node* p) { p->setScale(2); }, {560, 920}, true},
        {"scaled parent, old place", [](Button*, Node* p) { p->setScale(2); }, {320, 500}, false},
        {"rotated a quarter turn", [](Button* b, Node*) {
             // Turned by 90 degrees, the 200 x 20 strip covers 310..330 x 400..600, so (320, 590)
             // hits it; unturned it would end at y 510 and miss.
             b->setContentSize(Size(200, 20));
             b->setRotation(90);
         }, {320, 590}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* under = Panel::create();
        under->setTouchEnabled(true);
        // Anchored at its corner instead of its centre, the panel covers 0..640 x 0..1136 and
        // catches whatever the widget leaves. It is added before the parent and so lies below.
        under->setAnchorPoint(Vec2(0, 0));
        under->setContentSize(Size(640, 1136));
        scene->addChild(under);
        auto* parent = Node::create();
        scene->addChild(parent);
        Button* b = button(parent);
        // One row takes the button off its parent, which ends the parent's hold on it; this
        // reference keeps `b` usable until the release at the end of the pass.
        b->retain();
        c.setup(b, parent);
        std::vector<std::string> events;
        record(b, events, "widget ");
        record(under, events, "under ");

        tap(c.at.x, c.at.y);
        if (c.claims)
            EXPECT_EQ(events, (std::vector<std::string>{"widget BEGAN", "widget ENDED"}));
        else
            EXPECT_EQ(events, (std::vector<std::string>{"under BEGAN", "under ENDED"}));

        b->release();
        parent->removeFromParent();
        under->removeFromParent();
    }
}

TEST_F(WidgetTouch, PlainImagesAndTextsDoNotTakeTouchesUntilEnabled) {
    auto* image = ImageView::create();
    auto* text = Text::create("ok", "", 40);
    EXPECT_FALSE(image->isTouchEnabled());
    EXPECT_FALSE(text->isTouchEnabled());
    EXPECT_TRUE(Button::create()->isTouchEnabled());
    EXPECT_TRUE(Slider::create()->isTouchEnabled());
    EXPECT_TRUE(EditBox::create(Size(10, 10), nullptr)->isTouchEnabled());

    image->setContentSize(Size(100, 100));
    image->setPosition(Vec2(320, 500));
    scene->addChild(image);
    std::vector<std::string> events;
    record(image, events);
    tap(320, 500);
    EXPECT_TRUE(events.empty());
    // Switched on while already in the scene: the same tap that reported nothing before is now
    // claimed, without adding the image again.
    image->setTouchEnabled(true);
    tap(320, 500);
    EXPECT_EQ(events, (std::vector<std::string>{"BEGAN", "ENDED"}));
}

TEST_F(WidgetTouch, SettingTheCallbackAgainReplacesIt) {
    Button* b = button(scene);
    std::vector<std::string> events;
    // Both listeners write to the same list, so a first callback that was kept would show up as
    // "first BEGAN".
    record(b, events, "first ");
    record(b, events, "second ");
    tap(320, 500);
    EXPECT_EQ(events, (std::vector<std::string>{"second BEGAN", "second ENDED"}));
}

TEST_F(WidgetTouch, ACallbackMayReplaceItselfMidTouch) {
    Button* b = button(scene);
    std::vector<std::string> events;
    b->addTouchEventListener([&events, b](Ref*, Type t) {
        events.push_back(std::string("old ") + typeName(t));
        // This runs during BEGAN, so the rest of the same touch already goes to the new callback
        // and its end is stored as "new ENDED".
        record(b, events, "new ");
    });
    tap(320, 500);
    EXPECT_EQ(events, (std::vector<std::string>{"old BEGAN", "new ENDED"}));
}

TEST_F(WidgetTouch, SwallowingKeepsTheTouchFromWidgetsBelow) {
    Button* below = button(scene);
    Button* above = button(scene);  // added later: drawn later, offered first
    std::vector<std::string> events;
    record(below, events, "below ");
    record(above, events, "above ");

    tap(320, 500);
    EXPECT_EQ(events, (std::vector<std::string>{"above BEGAN", "above ENDED"}));

    events.clear();
    // Without swallowing, both buttons follow the touch, and each event reaches the upper one
    // before the lower one.
    above->setSwallowTouches(false);
    EXPECT_FALSE(above->isSwallowTouches());
    tap(320, 500);
    EXPECT_EQ(events, (std::vector<std::string>{"above BEGAN", "below BEGAN", "above ENDED", "below ENDED"}));
}

// Close buttons take their own panel away from inside the callback.
TEST_F(WidgetTouch, ACallbackMayRemoveItsWidget) {
    auto* panel = Panel::create();
    scene->addChild(panel);
    Button* b = button(panel);
    int ends = 0;
    b->addTouchEventListener([&ends, panel](Ref*, Type t) {
        // BEGAN must leave the panel alone, or the touch would lose its widget before ENDED could
        // be counted.
        if (t != Type::ENDED) return;
        ++ends;
        // The button goes with its panel while its own callback is still running, so nothing after
        // this line may use either.
        panel->removeFromParent();
    });
    ReleasePool::get().drain();  // only the scene holds the panel now
    tap(320, 500);
    EXPECT_EQ(ends, 1);
    // No widget is left at this point to claim the second tap, so the count stays at 1.
    tap(320, 500);
    EXPECT_EQ(ends, 1);
}

}  // namespace
