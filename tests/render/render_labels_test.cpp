// What a person reads without the artwork: placeholder names that tell
// pictures apart, number pictures as numbers, colours their names name, a
// box that does not melt into its ground, labels that stay readable when
// faint or small, the field being typed into, and CJK line breaks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "render_support.h"
#include "stage/Widgets.h"
#include "support/contrast.h"

using namespace stage;
using namespace rendertest;

namespace {

using testsupport::contrast;
using testsupport::luminance;

bool far(const Color4B& a, const Color4B& b, int by = 60) {
    return std::abs(a.r - b.r) > by || std::abs(a.g - b.g) > by || std::abs(a.b - b.b) > by;
}

Color4B over(const Color4B& top, const Color4B& below, int alpha) {
    auto mix = [alpha](int t, int b) { return uint8_t((t * alpha + b * (255 - alpha) + 127) / 255); };
    return Color4B(mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255);
}

// The pixels of a design box (x, y from the bottom left) that pass a test,
// one flag per pixel of the frame, rows from the top.
std::vector<bool> mask(const Image& image, const Rect& box, const std::function<bool(const Color4B&)>& test) {
    const Affine& t = image.designToPixels();
    const Vec2 tl = t.apply(Vec2(box.getMinX(), box.getMaxY())), br = t.apply(Vec2(box.getMaxX(), box.getMinY()));
    std::vector<bool> out;
    for (int y = int(std::floor(tl.y)); y < int(std::ceil(br.y)); ++y)
        for (int x = int(std::floor(tl.x)); x < int(std::ceil(br.x)); ++x) out.push_back(test(image.at(x, y)));
    return out;
}

int count(const std::vector<bool>& m) { return int(std::count(m.begin(), m.end(), true)); }

// Frame rows of a design box holding at least one passing pixel.
int rowsWith(const Image& image, const Rect& box, const std::function<bool(const Color4B&)>& test) {
    const Affine& t = image.designToPixels();
    const Vec2 tl = t.apply(Vec2(box.getMinX(), box.getMaxY())), br = t.apply(Vec2(box.getMaxX(), box.getMinY()));
    int rows = 0;
    for (int y = int(std::floor(tl.y)); y < int(std::ceil(br.y)); ++y) {
        bool any = false;
        for (int x = int(std::floor(tl.x)); x < int(std::ceil(br.x)) && !any; ++x) any = test(image.at(x, y));
        rows += any;
    }
    return rows;
}

class Labels : public RenderTest {
protected:
    Sprite* picture(const std::string& file, const Rect& at, Node* parent = nullptr) {
        auto* sprite = Sprite::create(file);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setContentSize(at.size);
        sprite->setPosition(at.origin);
        (parent ? parent : scene)->addChild(sprite);
        return sprite;
    }
};

// ---------------------------------------------------------------- names

struct Pair {
    const char* first;
    const char* second;
    float w, h;
};

class NamesApart : public Labels, public ::testing::WithParamInterface<Pair> {};

TEST_P(NamesApart, PicturesWhoseNamesShareTheirStartAreLabelledApart) {
    const Pair& p = GetParam();
    const Rect at(20, 20, p.w, p.h);
    std::vector<bool> ink[2];
    const char* files[2] = {p.first, p.second};
    for (int i = 0; i < 2; ++i) {
        scene->removeAllChildren();
        picture(files[i], at);
        const Color4B fill = Renderer::placeholderColour(files[i]);
        // Inside the border: only the label differs from the fill.
        ink[i] = mask(draw(), Rect(at.origin.x + 3, at.origin.y + 3, p.w - 6, p.h - 6),
                      [&](const Color4B& c) { return far(c, fill); });
        EXPECT_GT(count(ink[i]), 15) << files[i] << " shows no name";
    }
    int differ = 0;
    for (size_t i = 0; i < ink[0].size(); ++i) differ += ink[0][i] != ink[1][i];
    EXPECT_GT(differ, 15) << p.first << " and " << p.second << " read the same";
}

INSTANTIATE_TEST_SUITE_P(Boxes, NamesApart,
                         ::testing::Values(Pair{"trump_queen.png", "trump_king.png", 50, 70},
                                           Pair{"rabbit_entrance_screw.png", "rabbit_entrance_board.png", 60, 60},
                                           Pair{"number_3.png", "number_8.png", 60, 60},
                                           Pair{"gameMachine_cassette_1.png", "gameMachine_cassette_2.png", 120, 70}));

TEST_F(Labels, ANumberPictureShowsItsNumberLargeInTheMiddle) {
    const Rect at(40, 40, 60, 60);
    picture("number_7.png", at);
    const Image shot = draw();
    const Color4B fill = Renderer::placeholderColour("number_7.png");
    auto ink = [&](const Color4B& c) { return far(c, fill); };
    // The digit stands over most of the box's height, and in its middle.
    EXPECT_GE(rowsWith(shot, Rect(43, 43, 54, 54), ink), 24);
    EXPECT_GT(count(mask(shot, Rect(60, 55, 20, 30), ink)), 40);
}

TEST_F(Labels, ALabelKeepsAReadableSizeAsItsNodeShrinks) {
    // A 120 x 160 figure shrunk to 0.4, as fed cakes shrink Alice.
    auto* figure = picture("alice_umbrella_1.png", Rect(50, 20, 120, 160));
    figure->setScale(0.4f);
    const Image shot = draw();
    const Rect box = figure->getBoundingBox();
    const Color4B fill = Renderer::placeholderColour("alice_umbrella_1.png");
    // The label's letters stand at least 7 pixels high (at 0.4 the 14-point
    // label would be under 6 pixels, its letters 4).
    EXPECT_GE(rowsWith(shot, Rect(box.getMinX() + 2, box.getMaxY() - 16, box.size.width - 4, 14),
                       [&](const Color4B& c) { return far(c, fill); }),
              7);
}

// ---------------------------------------------------------------- colours

struct Named {
    const char* file;
    std::function<bool(const Color4B&)> looks;
    const char* says;
};

TEST_F(Labels, APictureWhoseNameNamesAColourIsDrawnInIt) {
    const Named cases[] = {
        {"tv_hat_red.png", [](const Color4B& c) { return c.r > c.g + 80 && c.r > c.b + 80; }, "red"},
        {"ex_hat_blue.jpg", [](const Color4B& c) { return c.b > c.r + 80 && c.b > c.g + 40; }, "blue"},
        {"party_green.png", [](const Color4B& c) { return c.g > c.r + 50 && c.g > c.b + 50; }, "green"},
        {"sword_yellow.jpg", [](const Color4B& c) { return c.r > 180 && c.g > 160 && c.b < 120; }, "yellow"},
        {"white.jpg", [](const Color4B& c) { return c.r > 230 && c.g > 230 && c.b > 230; }, "white"},
        {"bigHatBlack.png", [](const Color4B& c) { return c.r < 60 && c.g < 60 && c.b < 60; }, "black"},
        // A colour's letters inside another word name nothing.
        {"title_credit.png", [](const Color4B& c) { return !(c.r > c.g + 80 && c.r > c.b + 80); }, "not red"},
    };
    float x = 5;
    for (const auto& c : cases) {
        picture(c.file, Rect(x, 100, 24, 60));
        x += 27;
    }
    const Image shot = draw();
    x = 5;
    for (const auto& c : cases) {
        // Low in the box, below its name.
        const Color4B seen = shot.atDesign(x + 12, 104);
        EXPECT_TRUE(c.looks(seen)) << c.file << " is " << show(seen) << ", not " << c.says;
        x += 27;
    }
}

TEST_F(Labels, APictureThatWouldMeltIntoItsGroundTakesAnotherShade) {
    // The machine's coin slot and its back have all but the same colour by
    // their names; so has a box on a colour layer of its own colour.
    const Color4B back = Renderer::placeholderColour("gameMachine_back.jpg");
    const Color4B coin = Renderer::placeholderColour("gameMachine_coin.png");
    ASSERT_LT(contrast(back, coin), 1.05f);
    auto* machine = picture("gameMachine_back.jpg", Rect(0, 0, 100, 200));
    picture("gameMachine_coin.png", Rect(20, 60, 60, 60), machine);
    const Color4B own = Renderer::placeholderColour("home_game.png");
    auto* ground = layer(Color4B(own.r, own.g, own.b, 255), 100, 100);
    ground->setPosition(100, 0);
    picture("home_game.png", Rect(20, 20, 60, 60), ground);
    // Where the colours differ anyway, a box keeps its own.
    auto* wall = picture("home_front.jpg", Rect(100, 100, 100, 100));
    picture("home_game.png", Rect(20, 20, 60, 60), wall);
    const Image shot = draw();
    EXPECT_GE(contrast(shot.atDesign(50, 80), shot.atDesign(50, 180)), 1.5f)
        << show(shot.atDesign(50, 80)) << " on " << show(shot.atDesign(50, 180));
    EXPECT_GE(contrast(shot.atDesign(150, 40), shot.atDesign(150, 90)), 1.5f)
        << show(shot.atDesign(150, 40)) << " on " << show(shot.atDesign(150, 90));
    EXPECT_PIXEL(shot, 150, 140, own);
    EXPECT_PIXEL(shot, 190, 105, Renderer::placeholderColour("home_front.jpg"));
}

// ---------------------------------------------------------------- faint slots

// A bar with a slot: a frame at the bar's opacity for held items, holding the
// item's picture.
struct Slot {
    ColorLayer* bar;
    Sprite* frame;
    Sprite* item;
};

Slot slotOn(Scene* scene, const std::string& frameFile, const std::string& itemFile) {
    Slot s;
    s.bar = ColorLayer::create(Color4B(141, 205, 217, 255), 200, 100);
    scene->addChild(s.bar);
    s.frame = Sprite::create(frameFile);
    s.frame->setAnchorPoint(Vec2(0, 0));
    s.frame->setContentSize(Size(70, 70));
    s.frame->setPosition(20, 15);
    s.frame->setCascadeOpacityEnabled(true);
    s.frame->setOpacity(64);
    s.bar->addChild(s.frame);
    s.item = Sprite::create(itemFile);
    s.item->setAnchorPoint(Vec2(0, 0));
    s.item->setContentSize(Size(64, 64));
    s.item->setPosition(3, 3);
    s.frame->addChild(s.item);
    return s;
}

TEST_F(Labels, AFrameUnderAnItemLeavesTheNamingToTheItem) {
    // Frames in black (by their node colour) look alike but for their names.
    std::vector<bool> seen[2];
    const char* frames[2] = {"item_frame.png", "some_other_frame_name.png"};
    for (int i = 0; i < 2; ++i) {
        scene->removeAllChildren();
        Slot s = slotOn(scene, frames[i], "coin1.png");
        s.frame->setColor(Color3B(0, 0, 0));
        const Image shot = draw();
        seen[i] = mask(shot, Rect(20, 15, 70, 70), [](const Color4B& c) { return c.r > 128; });
    }
    EXPECT_EQ(seen[0], seen[1]) << "the frame's name shows through the item";
}

TEST_F(Labels, AFaintItemsLabelReadsAtTheBarsOpacityInABigAndASmallWindow) {
    slotOn(scene, "item_frame.png", "coin1.png");
    const Color4B bar(141, 205, 217, 255);
    const Color4B frame = Renderer::placeholderColour("item_frame.png", bar);
    const Color4B item = Renderer::placeholderColour("coin1.png", frame);
    const Color4B under = over(item, over(frame, bar, 64), 64);
    // The full design, and the 387 x 688 window of a 1366 x 768 screen.
    for (int width : {200, 121}) {
        SCOPED_TRACE(width);
        const Image shot = draw(200, 100, width, width / 2);
        // Pixels of the label that stand out at least 3:1 from the item as it shows.
        const int readable = count(mask(shot, Rect(25, 60, 50, 18), [&](const Color4B& c) {
            return contrast(c, under) >= 3.f;
        }));
        EXPECT_GT(readable, width > 150 ? 25 : 10);
    }
}

// ---------------------------------------------------------------- the field

class Field : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        box = EditBox::create(Size(180, 60), nullptr);
        box->setAnchorPoint(Vec2(0, 1));
        box->setPosition(10, 190);
        box->setFontSize(20);
        box->setFontColor(Color3B(0, 0, 0));
        scene->addChild(box);
        // A cover over everything while the keyboard is open, as the memo pad lays one.
        cover = layer(Color4B(20, 20, 60, 255), 200, 200, scene, 110);
        cover->setGlobalZOrder(110);
    }
    void TearDown() override {
        if (box->isEditing()) box->closeKeyboard();
        RenderTest::TearDown();
    }
    // The rightmost frame column holding dark ink in the field's first line.
    int inkEnd(const Image& shot) {
        int end = -1;
        for (int x = 10; x < 190; ++x)
            for (float y = 160; y < 184; ++y)
                if (dark(shot.atDesign(float(x) + 0.5f, y))) end = x;
        return end;
    }
    static bool dark(const Color4B& c) { return c.r < 90 && c.g < 90 && c.b < 90; }
    EditBox* box = nullptr;
    ColorLayer* cover = nullptr;
};

TEST_F(Field, WhileTypingTheFieldShowsOverTheCoverWithItsTextAndACaret) {
    // Before editing the cover hides the box.
    EXPECT_PIXEL(draw(), 100, 160, Color4B(20, 20, 60, 255));
    box->openKeyboard();
    const Image empty = draw();
    // The field lies over the cover; only a caret at the start of its line.
    EXPECT_PIXEL(empty, 100, 150, kWhite);
    const int caretAlone = inkEnd(empty);
    EXPECT_GE(caretAlone, 16);
    EXPECT_LE(caretAlone, 24);
    box->insertText("WM");
    const Image some = draw();
    box->insertText("WMWM");
    const Image more = draw();
    // The text so far and the caret after it, further right as it grows.
    EXPECT_GT(count(mask(some, Rect(18, 160, 40, 22), dark)), 30);
    EXPECT_GT(inkEnd(some), caretAlone + 20);
    EXPECT_GT(inkEnd(more), inkEnd(some) + 30);
    box->closeKeyboard();
    EXPECT_PIXEL(draw(), 100, 160, Color4B(20, 20, 60, 255));
}

TEST_F(Field, ANoteLongerThanTheFieldShowsItsLastLinesAndTheCaret) {
    box->openKeyboard();
    box->insertText("W\nW\nW\nW\nW\nW\nW\nWWWWWW");
    const Image shot = draw();
    // The field's last line (its inner box ends 8 above the bottom at y 130)
    // holds the last, longest line and the caret after it.
    int end = -1;
    for (int x = 10; x < 190; ++x)
        for (float y = 139; y < 160; ++y)
            if (dark(shot.atDesign(float(x) + 0.5f, y))) end = x;
    EXPECT_GT(end, 18 + 60);
    // Nothing of it is drawn outside the field.
    EXPECT_PIXEL(shot, 100, 125, Color4B(20, 20, 60, 255));
    EXPECT_PIXEL(shot, 100, 195, Color4B(20, 20, 60, 255));
}

// ---------------------------------------------------------------- line breaks

TEST_F(RenderTest, ClosingPunctuationStaysOnTheLineBeforeItsBreak) {
    // Five glyphs of 20 points fit the 110-wide area; what follows them
    // breaks the line, but a full stop, a closing bracket or a comma does not
    // start the next one.
    const char* cases[][2] = {{"一二三四五。六七", "一二三四五。\n六七"},
                              {"一二三四五」。六", "一二三四五」。\n六"},
                              {"一二三四五，六七", "一二三四五，\n六七"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        scene->removeAllChildren();
        auto make = [&](const char* text, float x, float width) {
            auto* t = Text::create(text, "", 20);
            t->setTextAreaSize(Size(width, 80));
            t->setAnchorPoint(Vec2(0, 1));
            t->setPosition(x, 190);
            t->setTextColor(Color4B(255, 255, 255, 255));
            scene->addChild(t);
        };
        make(c[0], 0, 110);
        make(c[1], 200, 300);
        const Image shot = draw(400, 200, 400, 200);
        auto lit = [](const Color4B& p) { return p.r > 128; };
        const auto wrapped = mask(shot, Rect(0, 110, 150, 80), lit);
        const auto broken = mask(shot, Rect(200, 110, 150, 80), lit);
        EXPECT_GT(count(broken), 100);
        EXPECT_EQ(wrapped, broken);
    }
}

}  // namespace

// ---------------------------------------------------------------- writing on placeholders

namespace {

// A tint as the renderer applies it.
uint8_t mul(uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * unsigned(b) + 127u) / 255u); }

// The hue of a colour in degrees; -1 for a grey.
float hueOf(const Color4B& c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 8) return -1.f;
    const float d = float(hi - lo);
    float h = hi == c.r ? std::fmod((c.g - c.b) / d, 6.f) : hi == c.g ? (c.b - c.r) / d + 2.f : (c.r - c.g) / d + 4.f;
    if (h < 0) h += 6.f;
    return h * 60.f;
}

float hueApart(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360.f - d);
}

struct Writing {
    const char* file;
    Color3B tint;
    Color3B ink;
    enum class On { Title, Child, Sibling } on;
};

}  // namespace

// A button's title and a text laid on a picture (as its child, or drawn
// after it over its box) keep their colours; the placeholder takes a shade of
// its own hue that they read on at 3:1 or better, and a colour that already
// serves keeps it.
TEST_F(Labels, WritingOnAPlaceholderReadsOnAShadeOfItsColour) {
    const Color3B white(255, 255, 255), dark(30, 30, 30);
    const Writing cases[] = {
        {"frame_btn_yes.png", white, white, Writing::On::Title},           // light blue under white
        {"frame_btn_no.png", white, white, Writing::On::Title},            // light green under white
        {"frame_btn_no.png", Color3B(255, 255, 200), white, Writing::On::Title},  // tinted
        {"bigHatBlack.png", white, dark, Writing::On::Title},              // dark under dark: lighter
        {"frame.png", white, white, Writing::On::Child},                   // a dialog's message
        {"game2_tree.png", white, white, Writing::On::Sibling},            // a message over a scene
        {"tv_hat_red.png", white, white, Writing::On::Title},              // reads already
    };
    float x = 2;
    std::vector<Node*> boxes;
    for (const auto& c : cases) {
        Node* box = nullptr;
        if (c.on == Writing::On::Title) {
            auto* button = Button::create(c.file);
            button->setTitleText("OK");
            button->setTitleFontSize(12);
            button->setTitleColor(c.ink);
            box = button;
        } else {
            box = Sprite::create(c.file);
        }
        box->setAnchorPoint(Vec2(0, 0));
        box->setContentSize(Size(26, 60));
        box->setPosition(x, 100);
        box->setColor(c.tint);
        scene->addChild(box);
        if (c.on != Writing::On::Title) {
            auto* text = Text::create("OK", "", 12);
            text->setTextColor(Color4B(c.ink.r, c.ink.g, c.ink.b, 255));
            text->setPosition(c.on == Writing::On::Child ? Vec2(13, 30) : Vec2(x + 13, 130));
            (c.on == Writing::On::Child ? box : scene)->addChild(text);
        }
        boxes.push_back(box);
        x += 28;
    }
    // A text beside a picture, not on it, leaves the picture's colour alone.
    auto* beside = Sprite::create("frame_btn_yes.png");
    beside->setAnchorPoint(Vec2(0, 0));
    beside->setContentSize(Size(26, 30));
    beside->setPosition(2, 30);
    scene->addChild(beside);
    auto* caption = Text::create("OK", "", 12);
    caption->setPosition(Vec2(13, -15));
    beside->addChild(caption);
    const Image shot = draw();
    EXPECT_PIXEL(shot, 22, 34, Renderer::placeholderColour("frame_btn_yes.png"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.file);
        const float left = boxes[i]->getPositionX();
        // Low in the box, clear of the name and the writing.
        const Color4B seen = shot.atDesign(left + 20, 104);
        const Color4B ink(c.ink.r, c.ink.g, c.ink.b, 255);
        EXPECT_GE(contrast(seen, ink), 3.f) << show(seen) << " under " << show(ink);
        const Color4B own = Renderer::placeholderColour(c.file);
        const Color4B plain(mul(own.r, c.tint.r), mul(own.g, c.tint.g), mul(own.b, c.tint.b), 255);
        EXPECT_LE(hueApart(hueOf(seen), hueOf(plain)), 6.f) << show(seen) << " is not a shade of " << show(plain);
        if (contrast(plain, ink) >= 3.1f) {
            EXPECT_PIXEL(shot, left + 20, 104, plain);
        }
        // As the renderer says it draws it.
        const Color4B predicted = Renderer::placeholderColour(boxes[i]);
        EXPECT_PIXEL(shot, left + 20, 104,
                     Color4B(mul(predicted.r, c.tint.r), mul(predicted.g, c.tint.g), mul(predicted.b, c.tint.b), 255));
        // The writing is there in its own colour.
        EXPECT_GT(count(mask(shot, Rect(left + 2, 120, 22, 20), [&](const Color4B& p) { return !far(p, ink, 24); })), 8);
    }
}

// A picture named by a plain colour alone is a fill in that colour: no
// border, no name. A colour word among others keeps its name on the box.
TEST_F(Labels, APictureNamedByAPlainColourAloneIsAFlatFill) {
    layer(Color4B(90, 60, 120, 255), 200, 200);
    const struct {
        const char* file;
        Color4B fill;
    } plain[] = {{"black.jpg", {0, 0, 0, 255}},
                 {"white.jpg", {255, 255, 255, 255}},
                 {"Black.png", {0, 0, 0, 255}},
                 {"red.png", Renderer::placeholderColour("tv_hat_red.png")}};
    float x = 4;
    for (const auto& p : plain) {
        picture(p.file, Rect(x, 100, 44, 44));
        x += 48;
    }
    picture("bigHatBlack.png", Rect(4, 20, 90, 44));
    const Image shot = draw();
    x = 4;
    for (const auto& p : plain) {
        SCOPED_TRACE(p.file);
        EXPECT_PIXEL(shot, x + 22, 122, p.fill);
        const int off = count(mask(shot, Rect(x, 100, 44, 44), [&](const Color4B& c) { return !same(c, p.fill, 2); }));
        EXPECT_EQ(off, 0) << "a border or a name on the fill";
        x += 48;
    }
    const Color4B hat = shot.atDesign(80, 24);
    EXPECT_GT(count(mask(shot, Rect(4, 20, 90, 44), [&](const Color4B& c) { return far(c, hat, 60); })), 20)
        << "a name that holds more than a colour is still written on its box";
}
