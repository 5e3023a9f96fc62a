// The message dialog on the running game: its three kinds, its fades and
// the input it holds back, its sounds and its removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/FrameLayer.h"
#include "Common/KestScene.h"
#include "Constants/Constants.h"
#include "Constants/MessageConstants.h"
#include "Manager/DataManager.h"
#include "Manager/GameManager.h"
#include "Manager/SceneManager.h"
#include "PlayDriver.h"
#include "stage/Audio.h"
#include "stage/Layout.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

namespace {

using Msg = std::string;

// Each test gets a running game and a probe button lying under the dialog. The probe's tap count
// shows whether input reaches the screen beneath, while the driver's record of played sounds shows
// which dialog button answered.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come first: the root layer read next belongs to the scene this starts.
        driver.start();
        root = SceneManager::getInstance()->currentLayer;
        // A button below the dialog that counts its taps.
        probe = stage::Button::create();
        probe->setContentSize(stage::Size(100, 100));
        probe->setTouchEnabled(true);
        probe->setPosition(stage::Vec2(60, 60));
        probe->addTouchEventListener([this](stage::Ref*, stage::Widget::TouchEventType type) {
            if (type == stage::Widget::TouchEventType::ENDED) ++probeTaps;
        });
        // Order 50 puts the probe below the dialog's 100, so an open dialog has to cover it.
        root->addChild(probe, 50);
    }

    // Creating the dialog also shows it; no test needs a call to show() first. The null check is
    // an EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    FrameLayer* open(FrameLayer::FrameType type, const std::string& text = MessageConstants::FrameLayer::ITEM_MAX,
                     const std::string& icon = FrameLayer::fileName::WARNING) {
        auto* dialog = FrameLayer::createWithText(type, text, icon);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // Looks only at the root's direct children, where dialogs are attached. The pointers are
    // borrowed and are no use once a dialog has faded out and gone.
    std::vector<FrameLayer*> dialogs() const {
        std::vector<FrameLayer*> out;
        for (auto* child : root->getChildren())
            if (auto* d = dynamic_cast<FrameLayer*>(child)) out.push_back(d);
        return out;
    }

    static stage::Vec2 centre(const stage::Node* node) {
        const auto size = node->getContentSize();
        return node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
    }
    void tapAt(const stage::Node* node) {
        const auto at = centre(node);
        driver.tap(at.x, at.y);
    }

    // Effects played so far, with the volume each played at.
    std::vector<std::pair<std::string, float>> effects() const {
        std::vector<std::pair<std::string, float>> out;
        // The driver records other kinds of sound event too; only effects count here. The list
        // grows through the whole test, so tests with several taps compare against an earlier
        // size.
        for (const auto& e : driver.sounds())
            if (e.what == "playEffect") out.emplace_back(e.file, e.value);
        return out;
    }
    // The volume expected for an effect: its own factor scaled by the player's percentage. At a
    // setting of 80, a factor of 0.5 gives 0.4.
    static float heard(float factor) { return factor * DataManager::getInstance()->getSeVolume() / 100.0f; }

    PlayDriver driver;
    Kest::Scene* root = nullptr;
    stage::Button* probe = nullptr;
    int probeTaps = 0;
};

// The layout as the package ships it, to compare the kinds' changes with.
struct ShippedFrame {
    // Loads a separate copy of the layout, untouched by FrameLayer. The retain keeps it alive for
    // as long as this object, and the destructor's release balances it.
    ShippedFrame() : layout(stage::LayoutLoader::load(Constants::FrameLayer::NAME)) {
        if (layout) layout->retain();
    }
    ~ShippedFrame() {
        if (layout) layout->release();
    }
    // Gives null if the layout, its frame or the named child is absent, so callers assert on the
    // result before using it.
    stage::Node* child(const std::string& name) const {
        auto* frame = layout ? layout->getChildByName(Constants::FrameLayer::FRAME) : nullptr;
        return frame ? frame->getChildByName(name) : nullptr;
    }
    stage::Node* layout;
};

}  // namespace

TEST_F(DialogTest, ShowsOnTheRunningRootAboveTheSceneAndFadesIn) {
    auto* dialog = open(FrameLayer::YES_NO, MessageConstants::FrameLayer::NEW_GAME, FrameLayer::fileName::HINT);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialog->getParent(), root);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    EXPECT_EQ(dialog->getOpacity(), 0) << "the dialog's own layer is clear";
    EXPECT_EQ(dialog->getContentSize(), stage::Size(640, 1136));

    auto* frame = dialog->getFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getParent(), dialog);
    EXPECT_EQ(dialog->getText()->getString(), MessageConstants::FrameLayer::NEW_GAME);
    auto* image = dynamic_cast<stage::ImageView*>(frame->getChildByName(Constants::FrameLayer::IMAGE));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getFileName(), "quendrivel-light-bulb-18-240-2.png");

    EXPECT_EQ(frame->getOpacity(), 0);
    // The fade takes one second: halfway the frame is partly clear, and by 1.05 seconds it is
    // fully opaque.
    driver.wait(0.5);
    EXPECT_GT(frame->getOpacity(), 0);
    EXPECT_LT(frame->getOpacity(), 255);
    driver.wait(0.55);
    EXPECT_EQ(frame->getOpacity(), 255);
    EXPECT_EQ(dialogs().size(), 1u) << "an open dialog stays until a button closes it";
}

TEST_F(DialogTest, EachKindShowsItsButtons) {
    const ShippedFrame shipped;
    ASSERT_NE(shipped.layout, nullptr);
    auto* shippedYes = dynamic_cast<stage::Button*>(shipped.child("Yes"));
    auto* shippedText = shipped.child(Constants::FrameLayer::TEXT);
    ASSERT_NE(shippedYes, nullptr);
    ASSERT_NE(shippedText, nullptr);
    // If the layout's own title were already "OK", the OK case would pass without the dialog ever
    // setting it.
    ASSERT_NE(shippedYes->getTitleText(), FrameLayer::EN_OK) << "the layout's own title must differ to tell";

    struct Case {
        FrameLayer::FrameType type;
        bool yesShown, noShown;
        bool yesCentred, textCentred;
        std::string yesTitle;
    };
    // NONE hides both buttons and centres the text vertically. OK hides No, centres Yes
    // horizontally and retitles it. YES_NO keeps what the layout ships.
    const Case cases[] = {
        {FrameLayer::NONE, false, false, false, true, shippedYes->getTitleText()},
        {FrameLayer::OK, true, false, true, false, "OK"},
        {FrameLayer::YES_NO, true, true, false, false, shippedYes->getTitleText()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* dialog = open(c.type);
        auto* frame = dialog->getFrame();
        auto* yes = dialog->getYesButton();
        auto* no = dialog->getNoButton();
        ASSERT_NE(yes, nullptr);
        ASSERT_NE(no, nullptr);
        EXPECT_EQ(dialog->getType(), c.type);
        EXPECT_EQ(yes->isVisible(), c.yesShown);
        EXPECT_EQ(no->isVisible(), c.noShown);
        EXPECT_EQ(yes->getTitleText(), c.yesTitle);
        const float width = frame->getContentSize().width, height = frame->getContentSize().height;
        // Only the horizontal position of Yes may change; its height must match the layout for
        // every kind.
        EXPECT_FLOAT_EQ(yes->getPositionX(), c.yesCentred ? width / 2 : shippedYes->getPositionX());
        EXPECT_FLOAT_EQ(yes->getPositionY(), shippedYes->getPositionY());
        EXPECT_FLOAT_EQ(dialog->getText()->getPositionY(), c.textCentred ? height / 2 : shippedText->getPositionY());
        // Removed directly, without the fade, so the next kind opens on an empty screen.
        dialog->removeFromParent();
    }
}

TEST_F(DialogTest, ButtonsPlayTheirSoundThenTheDialogFadesOutAndGoes) {
    struct Case {
        FrameLayer::FrameType type;
        bool pressYes;
        std::string sound;
        float volume;
    };
    const Case cases[] = {
        {FrameLayer::OK, true, "yes.mp3", 0.5f},
        {FrameLayer::YES_NO, true, "yes.mp3", 0.5f},
        {FrameLayer::YES_NO, false, "no.mp3", 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound + " on kind " + std::to_string(c.type));
        auto* dialog = open(c.type);
        // Waits out the fade-in, during which the buttons don't answer.
        driver.wait(1.05);
        auto* button = c.pressYes ? dialog->getYesButton() : dialog->getNoButton();
        ASSERT_EQ(driver.whyNotTappable(button), "");
        const size_t before = effects().size();
        tapAt(button);
        ASSERT_EQ(effects().size(), before + 1);
        EXPECT_EQ(effects().back().first, c.sound);
        EXPECT_FLOAT_EQ(effects().back().second, heard(c.volume));

        // Both buttons go dead as soon as one is tapped, so a second tap during the fade-out can't
        // start another action.
        EXPECT_FALSE(dialog->getYesButton()->isTouchEnabled());
        EXPECT_FALSE(dialog->getNoButton()->isTouchEnabled());
        driver.wait(0.5);
        // Checked before the pointer is used again: halfway through the fade-out the dialog must
        // still be attached.
        ASSERT_EQ(dialogs().size(), 1u);
        EXPECT_GT(dialog->getFrame()->getOpacity(), 0);
        EXPECT_LT(dialog->getFrame()->getOpacity(), 255);
        driver.wait(0.55);
        EXPECT_TRUE(dialogs().empty());
        EXPECT_EQ(effects().size(), before + 1) << "one tap, one sound";
    }
}

TEST_F(DialogTest, NoInputCountsWhileItFadesInOrOut) {
    auto* dialog = open(FrameLayer::YES_NO);
    auto* yes = dialog->getYesButton();
    // Taken once, so the later taps land on the same points whatever state the dialog is in.
    const auto yesAt = centre(yes);
    const auto probeAt = centre(probe);

    // The first second: nothing anywhere.
    driver.wait(0.5);
    driver.tap(yesAt.x, yesAt.y);
    driver.tap(probeAt.x, probeAt.y);
    // Brings the clock to 0.95 seconds, just inside the fade-in, so the next tap must still be
    // ignored.
    driver.wait(0.45);
    driver.tap(yesAt.x, yesAt.y);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(probeTaps, 0);
    EXPECT_NE(driver.whyNotTappable(yes), "");

    // Open: only the dialog's buttons answer; the screen beneath is held back.
    driver.wait(0.1);
    driver.tap(probeAt.x, probeAt.y);
    EXPECT_EQ(probeTaps, 0) << "the dialog covers the whole screen";
    bool yesRan = false;
    // Set only so that a Yes tap getting through during the fade-out would leave a trace; No is
    // the button pressed.
    dialog->setTouchEvent([&] { yesRan = true; });
    tapAt(dialog->getNoButton());
    ASSERT_EQ(effects().size(), 1u);

    // Fading out: the Yes callback cannot be reached any more.
    driver.wait(0.5);
    driver.tap(yesAt.x, yesAt.y);
    driver.tap(probeAt.x, probeAt.y);
    EXPECT_FALSE(yesRan);
    EXPECT_EQ(effects().size(), 1u);
    EXPECT_EQ(probeTaps, 0);

    // Makes 1.1 seconds since the No tap, enough for the fade-out to finish and release the
    // screen.
    driver.wait(0.6);
    ASSERT_TRUE(dialogs().empty());
    driver.tap(probeAt.x, probeAt.y);
    EXPECT_EQ(probeTaps, 1) << "input is back once the dialog has gone";
}

// Fixes the order on a Yes tap: the sound, then the callback, then the buttons go dead and the
// fade-out begins. The callback records what it sees at that moment, because by the time the tap
// returns the closing has started.
TEST_F(DialogTest, YesCallbackRunsAfterTheSoundAndBeforeTheFadeOut) {
    auto* dialog = open(FrameLayer::YES_NO, MessageConstants::FrameLayer::HINT_MOVIE, FrameLayer::fileName::HINT);
    int calls = 0;
    size_t effectsSeen = 0;
    bool stillOpen = false;
    uint8_t frameOpacity = 0;
    dialog->setTouchEvent([&] {
        ++calls;
        effectsSeen = effects().size();
        stillOpen = dialog->getYesButton()->isTouchEnabled();
        frameOpacity = dialog->getFrame()->getOpacity();
    });
    driver.wait(1.05);
    tapAt(dialog->getYesButton());
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(effectsSeen, 1u) << "the sound starts before the callback";
    EXPECT_EQ(effects().front().first, "yes.mp3");
    EXPECT_FLOAT_EQ(effects().front().second, heard(0.5f));
    EXPECT_TRUE(stillOpen) << "the closing had not begun";
    EXPECT_EQ(frameOpacity, 255);
    EXPECT_FALSE(dialog->getYesButton()->isTouchEnabled());
    driver.wait(1.05);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(calls, 1);
    // A callback set with setTouchEvent takes the place of the default action rather than being
    // added to it.
    EXPECT_EQ(effects().size(), 1u) << "the replaced default plays no second sound";
}

TEST_F(DialogTest, ButtonsIgnoreTheViewAnimationFlag) {
    auto* dialog = open(FrameLayer::OK);
    driver.wait(1.05);
    // The flag is raised only around the tap. It is static, so leaving it set would carry over
    // into later tests.
    GameManager::isTouch = true;
    tapAt(dialog->getYesButton());
    GameManager::isTouch = false;
    ASSERT_EQ(effects().size(), 1u);
    driver.wait(1.05);
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(DialogTest, ShowingAgainLeavesOneDialogThatGoesEntirely) {
    auto* dialog = open(FrameLayer::OK);
    // Calling show() on a dialog already on screen must not attach it a second time or leave
    // something behind when it closes.
    dialog->show();
    dialog->show();
    ASSERT_EQ(dialogs().size(), 1u);
    driver.wait(1.05);
    // Counted with the dialog open and before the tap. Exactly one child fewer at the end means
    // the dialog went and nothing added while closing remained.
    const size_t children = root->getChildrenCount();
    tapAt(dialog->getYesButton());
    driver.wait(1.05);
    EXPECT_TRUE(dialogs().empty());
    // The closing blocker has gone too.
    EXPECT_EQ(root->getChildrenCount(), children - 1);
}

TEST_F(DialogTest, AButtonlessDialogStaysUntilItsSceneGoes) {
    auto* dialog = open(FrameLayer::NONE);
    // Well past the one-second fade, to show that no timer closes it.
    driver.wait(5);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialog->getFrame()->getOpacity(), 255);
    EXPECT_NE(driver.whyNotTappable(dialog->getYesButton()), "");
    EXPECT_NE(driver.whyNotTappable(dialog->getNoButton()), "");
    const auto probeAt = centre(probe);
    // Even with no button to answer, the dialog goes on covering the screen beneath.
    driver.tap(probeAt.x, probeAt.y);
    EXPECT_EQ(probeTaps, 0);
}

// The text is enlarged only on an exact match with one of the two messages: the same message with
// a space added stays at normal size.
TEST_F(DialogTest, OnlyTheBonusHuntTextsAreEnlarged) {
    struct Case {
        Msg text;
        float scale;
    };
    const Case cases[] = {
        {MessageConstants::FrameLayer::GINGER, 1.2f},
        {MessageConstants::FrameLayer::EN_GINGER, 1.2f},
        {MessageConstants::FrameLayer::ITEM_MAX, 1.0f},
        {MessageConstants::FrameLayer::NEW_GAME, 1.0f},
        {MessageConstants::FrameLayer::GINGER + " ", 1.0f},
    };
    const ShippedFrame shipped;
    ASSERT_NE(shipped.child(Constants::FrameLayer::TEXT), nullptr);
    // The layout may have a scale of its own, so the factor is applied to that and not taken as
    // the final scale.
    const float normal = shipped.child(Constants::FrameLayer::TEXT)->getScale();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* dialog = open(FrameLayer::OK, c.text);
        EXPECT_EQ(dialog->getText()->getString(), c.text);
        EXPECT_FLOAT_EQ(dialog->getText()->getScale(), normal * c.scale);
        dialog->removeFromParent();
    }
}
