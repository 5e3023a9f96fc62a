// What each kind of widget does beyond taking touches: pictures, text
// measuring, slider dragging, text entry and image menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/Engine.h"
#include "stage/Files.h"
#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

using namespace stage;

namespace {

// Gives each test a running scene in a view as large as its design resolution, 640 x 1136, so that
// touch coordinates and scene coordinates are the same numbers.
class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::get().reset();
        auto* view = View::create("controls", Rect(0, 0, 640, 1136), 1.f);
        view->setDesignResolutionSize(640, 1136, View::Policy::ShowAll);
        Engine::get().setView(view);
        scene = Scene::create();
        Engine::get().runWithScene(scene);
        // Search paths live in the shared Files object, so the old ones are kept for TearDown to
        // put back.
        savedPaths = Files::get().getSearchPaths();
        Files::get().setSearchPaths({std::string(TEST_DATA_DIR) + "/layouts/pictures"});
        // Comes last so that nothing logged during setup counts in the tests that expect an empty
        // log.
        LogCapture::get().clear();
    }
    void TearDown() override {
        Files::get().setSearchPaths(savedPaths);
        Engine::get().reset();
        // Objects from create() can live on in the pool until it is drained, so this ends them
        // with the test that made them.
        ReleasePool::get().drain();
    }

    Scene* scene = nullptr;
    std::vector<std::string> savedPaths;
};

// ---------------------------------------------------------------- pictures

TEST_F(Controls, PicturesGiveTheirSizeAndNamesReadBackAsSet) {
    auto* png = ImageView::create("orange_30x20.png");
    EXPECT_EQ(png->getContentSize(), Size(30, 20));
    EXPECT_EQ(png->getFileName(), "orange_30x20.png");

    // Loading into an existing widget resizes it to the new picture.
    png->loadTexture("frame_40x24.jpg");
    EXPECT_EQ(png->getContentSize(), Size(40, 24));
    EXPECT_EQ(png->getFileName(), "frame_40x24.jpg");

    auto* button = Button::create("frame_40x24.jpg", "orange_30x20.png");
    EXPECT_EQ(button->getContentSize(), Size(40, 24));  // the normal picture decides
    EXPECT_EQ(button->getNormalFileName(), "frame_40x24.jpg");
    EXPECT_EQ(button->getPressedFileName(), "orange_30x20.png");
    // A missing picture would be logged, so an empty log shows that every file above was found.
    EXPECT_TRUE(LogCapture::get().lines().empty());
}

TEST_F(Controls, AMissingPictureIsLoggedAndKeepsTheSize) {
    auto* image = ImageView::create("orange_30x20.png");
    // A failed load still takes over the name but not the size: getFileName() tells what was asked
    // for, not what was loaded.
    image->loadTexture("nowhere.png");
    EXPECT_TRUE(LogCapture::get().contains("image not found: nowhere.png"));
    EXPECT_EQ(image->getContentSize(), Size(30, 20));
    EXPECT_EQ(image->getFileName(), "nowhere.png");

    LogCapture::get().clear();
    auto* fresh = ImageView::create("gone.jpg");
    ASSERT_NE(fresh, nullptr);
    // There was no earlier picture whose size could be kept, so the size is zero; the widget
    // itself is still created.
    EXPECT_EQ(fresh->getContentSize(), Size(0, 0));
    EXPECT_TRUE(LogCapture::get().contains("image not found: gone.jpg"));

    LogCapture::get().clear();
    // The disabled picture is looked up at creation, not when the button is first disabled, so its
    // absence is logged at once.
    Button::create("frame_40x24.jpg", "", "missing_disabled.png");
    EXPECT_TRUE(LogCapture::get().contains("image not found: missing_disabled.png"));
}

// ---------------------------------------------------------------- text

struct Measure {
    const char* text;
    float fontSize;
    Size expected;
};

TEST_F(Controls, TextMeasuresCodePointsAndLines) {
    // An ASCII letter is half the font size wide, any other code point the full size, and each
    // line is 1.2 times the font size high. "ab" over three kana at 20 gives widths 20 and 60, so
    // 60 wide and 2 x 24 = 48 high. "caf" plus the accented letter at 10 gives 15 + 10 = 25. Empty
    // text still counts as one line.
    const std::vector<Measure> cases = {
        {"", 20, {0, 24}},
        {"ab", 20, {20, 24}},
        {"\xe3\x81\x82\xe3\x81\x84", 20, {40, 24}},                   // two kana: full width each
        {"caf\xc3\xa9", 10, {25, 12}},                                 // a two-byte letter is one code point
        {"ab\n\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86", 20, {60, 48}},    // widest line wins
        {"wide line\nx", 10, {45, 24}},
        {"x\n", 10, {5, 24}},                                          // a trailing break opens a line
        {"\xf0\x9f\x8d\xb0!", 30, {45, 36}},                           // four-byte code point, then ASCII
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* text = Text::create(c.text, "", c.fontSize);
        // Line height involves a factor of 1.2, which is not exact in binary, so the comparison
        // allows for rounding.
        EXPECT_FLOAT_EQ(text->getContentSize().width, c.expected.width);
        EXPECT_FLOAT_EQ(text->getContentSize().height, c.expected.height);
    }
}

TEST_F(Controls, TextFollowsItsStringAndFontUnlessGivenAnArea) {
    auto* text = Text::create("abcd", "", 10);
    text->setString("abcdefgh");
    // Eight letters at half of 10 make 40; doubling the font size below doubles that to 80.
    EXPECT_FLOAT_EQ(text->getContentSize().width, 40);
    text->setFontSize(20);
    EXPECT_FLOAT_EQ(text->getContentSize().width, 80);
    EXPECT_FLOAT_EQ(text->getContentSize().height, 24);

    // A given area replaces measuring altogether, so the shorter string set next does not change
    // the size.
    text->setTextAreaSize(Size(630, 2272));
    text->setString("short");
    EXPECT_EQ(text->getContentSize(), Size(630, 2272));

    // A zero area switches measuring back on for the current text: "short" has five letters of 10
    // each at size 20, so 50.
    text->setTextAreaSize(Size());
    EXPECT_FLOAT_EQ(text->getContentSize().width, 50);
}

// ---------------------------------------------------------------- slider

TEST_F(Controls, SliderFollowsTheFingerAndReportsBeforeTheTouch) {
    auto* slider = Slider::create();
    slider->setContentSize(Size(200, 20));  // x 220..420
    slider->setPosition(Vec2(320, 300));
    scene->addChild(slider);
    std::vector<std::string> events;
    // Reads the percent back from the slider inside the callback, which shows that the new value
    // is stored before it is reported.
    slider->addEventListener([&events, slider](Ref* sender, Slider::EventType) {
        EXPECT_EQ(sender, slider);
        events.push_back("percent " + std::to_string(slider->getPercent()));
    });
    slider->addTouchEventListener([&events](Ref*, Widget::TouchEventType t) {
        events.push_back(t == Widget::TouchEventType::BEGAN   ? "BEGAN"
                         : t == Widget::TouchEventType::MOVED ? "MOVED"
                         : t == Widget::TouchEventType::ENDED ? "ENDED"
                                                              : "CANCELED");
    });

    // The percent is (x - 220) / 200 held to 0..100: 270 gives 50 / 200 = 25, and 334 gives 114 /
    // 200 = 57. The finger's height plays no part, so the drag goes on at y 900, far off the
    // slider.
    Engine::get().touchBegan(270, 300);
    Engine::get().touchMoved(334, 310);   // 57 per cent
    Engine::get().touchMoved(600, 300);   // past the right end
    Engine::get().touchMoved(600, 900);   // no change: no report
    Engine::get().touchMoved(100, 300);   // past the left end
    Engine::get().touchEnded(220, 300);   // on the left edge: still 0
    // Each change of percent comes just before the touch event that caused it. The move at y 900
    // leaves 100 as it was and the lift at 220 leaves 0, so those two bring only a touch event.
    EXPECT_EQ(events, (std::vector<std::string>{"percent 25", "BEGAN", "percent 57", "MOVED", "percent 100", "MOVED",
                                                "MOVED", "percent 0", "MOVED", "ENDED"}));
    EXPECT_EQ(slider->getPercent(), 0);
}

TEST_F(Controls, SliderPercentSetInCodeIsClampedAndSilent) {
    auto* slider = Slider::create();
    int reports = 0;
    slider->addEventListener([&reports](Ref*, Slider::EventType) { ++reports; });
    const std::vector<std::pair<int, int>> cases = {{42, 42}, {-5, 0}, {150, 100}, {100, 100}, {0, 0}};
    for (const auto& [given, kept] : cases) {
        slider->setPercent(given);
        EXPECT_EQ(slider->getPercent(), kept) << given;
    }
    // Unlike a drag, setPercent() calls no listener even when the value changes, so a listener may
    // set the percent without calling itself again.
    EXPECT_EQ(reports, 0);
}

// ---------------------------------------------------------------- edit box

class Recorder : public EditBoxDelegate {
public:
    std::vector<std::string> calls;
    // The question mark marks a wrong state: the box must already be editing when the beginning is
    // reported and must have stopped when the end is. A "begin?" or "end?" then fails the
    // comparison of the list.
    void editBoxEditingDidBegin(EditBox* box) override { calls.push_back(box->isEditing() ? "begin" : "begin?"); }
    void editBoxEditingDidEnd(EditBox* box) override { calls.push_back(box->isEditing() ? "end?" : "end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
};

struct Typing {
    int maxLength;
    const char* typed;
    const char* kept;
};

TEST_F(Controls, TypedTextIsClippedInCodePointsAndTheDelegateHearsInOrder) {
    // A maximum of 0 means no limit. Otherwise code points are counted: a limit of 2 keeps two
    // kana, six bytes, where a byte count would cut inside the first. The fifth literal is split
    // in two because "bc" would otherwise be read as more digits of the hex escape.
    const std::vector<Typing> cases = {
        {0, "hello", "hello"},
        {3, "hello", "hel"},
        {5, "abc", "abc"},
        {2, "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86", "\xe3\x81\x82\xe3\x81\x84"},
        {3, "a\xe3\x81\x82" "bc", "a\xe3\x81\x82" "b"},
        {1000, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* box = EditBox::create(Size(640, 250), nullptr);
        Recorder recorder;
        box->setDelegate(&recorder);
        box->setMaxLength(c.maxLength);
        // Does a whole session in one call: it opens the box, changes the text and closes the box
        // again. The change is reported even when the typed text is empty, as in the last case.
        box->typeText(c.typed);
        EXPECT_EQ(box->getText(), c.kept);
        EXPECT_FALSE(box->isEditing());
        EXPECT_EQ(recorder.calls,
                  (std::vector<std::string>{"begin", std::string("changed ") + c.kept, "end", "return"}));
    }
}

TEST_F(Controls, ATapOpensTheEditBoxOnce) {
    // The box stretches its background to its own size, so the 30 x 20 picture ends up 200 x 100.
    auto* box = EditBox::create(Size(200, 100), NineSliceSprite::create("orange_30x20.png"));
    box->setPosition(Vec2(320, 500));
    scene->addChild(box);
    Recorder recorder;
    box->setDelegate(&recorder);
    ASSERT_NE(box->getBackground(), nullptr);
    EXPECT_EQ(box->getBackground()->getContentSize(), Size(200, 100));

    Engine::get().touchBegan(320, 500);
    EXPECT_FALSE(box->isEditing());  // opens on lifting
    Engine::get().touchEnded(320, 500);
    EXPECT_TRUE(box->isEditing());
    // Opening a box that is already open reports nothing, so the list below still has a single
    // "begin".
    box->openKeyboard();
    Engine::get().touchBegan(320, 500);
    Engine::get().touchEnded(900, 900);  // lifted off the box: no opening either
    // The box is already open, so this does not begin again, but it does end the editing.
    box->typeText("note");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin", "changed note", "end", "return"}));
    box->closeKeyboard();  // already closed
    EXPECT_EQ(recorder.calls.size(), 4u);
}

TEST_F(Controls, AKeyboardTypesIntoTheOpenBoxKeyByKeyWithinItsLength) {
    auto* box = EditBox::create(Size(640, 250), nullptr);
    Recorder recorder;
    box->setDelegate(&recorder);
    box->setMaxLength(4);
    // Without an open keyboard neither call changes the text or reaches the delegate, as the list
    // at the end shows.
    box->insertText("no");  // not editing: the keys go nowhere
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(EditBox::getEditing(), nullptr);

    box->openKeyboard();
    EXPECT_EQ(EditBox::getEditing(), box);
    box->insertText("ab");
    // The limit of 4 has two places left after "ab", so the insertion is cut to what fits and not
    // refused whole.
    box->insertText("\xe7\x89\x9b\xe5\xa5\xb6\xe8\x8c\xb6");  // three code points, two fit
    // Nothing fits any more, so the text stays as it is and no change is reported.
    box->insertText("x");                                        // full
    EXPECT_EQ(box->getText(), "ab\xe7\x89\x9b\xe5\xa5\xb6");
    // Takes off all three bytes of the last character; removing just one would leave broken UTF-8.
    box->deleteBackward();  // one code point, not one byte
    EXPECT_EQ(box->getText(), "ab\xe7\x89\x9b");
    box->closeKeyboard();
    EXPECT_EQ(EditBox::getEditing(), nullptr);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"begin", "changed ab", "changed ab\xe7\x89\x9b\xe5\xa5\xb6",
                                        "changed ab\xe7\x89\x9b", "end", "return"}));
}

TEST_F(Controls, OneKeyboardAtATime) {
    auto* first = EditBox::create(Size(100, 50), nullptr);
    auto* second = EditBox::create(Size(100, 50), nullptr);
    // Holds the box beyond the pool's own share, so that the test decides below when it goes away.
    first->retain();
    first->openKeyboard();
    // Opening one box closes the other, so at most one of the two is editing and getEditing()
    // names it.
    second->openKeyboard();
    EXPECT_FALSE(first->isEditing());
    EXPECT_EQ(EditBox::getEditing(), second);
    first->openKeyboard();
    EXPECT_EQ(EditBox::getEditing(), first);
    // A box that goes away takes its keyboard with it.
    first->release();
    // With the test's hold released, draining the pool destroys the box while it is still open. It
    // must withdraw itself from getEditing(), which would otherwise return a pointer to a dead
    // object.
    ReleasePool::get().drain();
    EXPECT_EQ(EditBox::getEditing(), nullptr);
}

// ---------------------------------------------------------------- menu

class MenuTest : public Controls {
protected:
    // An 80 x 80 item centred at (100, 100) in a menu at the origin.
    MenuItemImage* item(std::vector<std::string>& calls, const std::string& name) {
        // The callback copies name, a parameter that ends with this function, but refers to calls,
        // which must outlive any tap on the item.
        auto* i = MenuItemImage::create("orange_30x20.png", "orange_30x20.png",
                                        [&calls, name](Ref*) { calls.push_back(name); });
        // Overrides the 30 x 20 of the picture; centred at (100, 100), the item then covers 60 to
        // 140 both ways.
        i->setContentSize(Size(80, 80));
        i->setPosition(Vec2(100, 100));
        return i;
    }
};

TEST_F(MenuTest, AnItemCallsBackWhenLiftedOnIt) {
    std::vector<std::string> calls;
    MenuItemImage* privacy = item(calls, "privacy");
    Ref* sender = nullptr;
    // Replaces the callback given to create(). Both would add "privacy", so the single entry after
    // one tap shows that the first is gone.
    privacy->setCallback([&calls, &sender](Ref* s) {
        sender = s;
        calls.push_back("privacy");
    });
    auto* menu = Menu::create(privacy);
    // Placed as the game places it: anchored at its centre at the origin.
    menu->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The item is still hit at (100, 100) below, so the centre anchor must not shift the menu's
    // items by half the menu's size.
    menu->setPosition(Vec2(0, 0));
    scene->addChild(menu);

    Engine::get().touchBegan(100, 100);
    // Another point than the one pressed but still within 60 to 140, so the lift counts as being
    // on the item.
    Engine::get().touchEnded(130, 70);
    EXPECT_EQ(calls, (std::vector<std::string>{"privacy"}));
    EXPECT_EQ(sender, privacy);

    // A tap needs both ends on the item: the first attempt leaves it before lifting, the second
    // arrives on it only for the lift.
    Engine::get().touchBegan(100, 100);
    Engine::get().touchMoved(300, 300);
    Engine::get().touchEnded(300, 300);  // lifted away: nothing
    Engine::get().touchBegan(300, 300);
    Engine::get().touchEnded(100, 100);  // begun away: not the menu's touch
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MenuTest, HiddenOrDisabledItemsLetTheTouchThrough) {
    std::vector<std::string> calls;
    // Covers the whole scene and is added before the menu, so it lies beneath and hears a tap only
    // when the menu lets it through.
    auto* under = Button::create();
    under->setContentSize(Size(640, 1136));
    under->setAnchorPoint(Vec2(0, 0));
    under->addTouchEventListener([&calls](Ref*, Widget::TouchEventType t) {
        if (t == Widget::TouchEventType::ENDED) calls.push_back("under");
    });
    scene->addChild(under);
    MenuItemImage* first = item(calls, "first");
    MenuItemImage* second = item(calls, "second");  // on top of the first
    auto* menu = Menu::create(first, second);
    scene->addChild(menu);

    auto tapItems = [] {
        Engine::get().touchBegan(100, 100);
        Engine::get().touchEnded(100, 100);
    };
    tapItems();
    second->setVisible(false);
    tapItems();
    first->setEnabled(false);
    tapItems();
    // Visible and enabled again, the second item would take the tap by itself; that it does not is
    // due to the menu being disabled.
    second->setVisible(true);
    menu->setEnabled(false);
    tapItems();
    // In order: the top item takes the first tap, the one below it takes over once the top is
    // hidden, and the button gets the tap when no item can take it, then again when the whole menu
    // is off.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first", "under", "under"}));
}

}  // namespace
