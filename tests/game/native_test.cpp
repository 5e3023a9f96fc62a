// The functions the host calls into the library.
#include <gtest/gtest.h>

#include "Common/FrameLayer.h"
#include "Common/KestScene.h"
#include "Constants/MessageConstants.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Model/Hint.h"
#include "stage/Widgets.h"
#include "Native/NativeBridge.h"
#include "PlayDriver.h"
#include "stage/Host.h"
#include "stage/Log.h"

namespace {

class NativeTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the driver is constructed and started
    // again before every body.
    void SetUp() override { driver.start(); }
    // True means the bridge accepted the call, not that its work is done: tests step a frame
    // before checking the effect.
    bool invoke(const std::string& method, const std::vector<stage::HostArg>& args = {}) {
        return stage::HostBridge::get().invokeNative(NativeBridge::exportedName(method), args);
    }
    PlayDriver driver;
};

}  // namespace

TEST_F(NativeTest, ExportsFollowTheHostClassPath) {
    EXPECT_EQ(NativeBridge::exportedName("isJapan"), "Java_org_vanterhall_escape_AppActivity_isJapan");
}

TEST_F(NativeTest, CallsWaitForTheMainThread) {
    ASSERT_TRUE(invoke("executeCpp", {std::string("from the host")}));
    EXPECT_FALSE(driver.logContains("from the host")) << "queued, not run on the caller's thread";
    driver.stepFrames(1);
    EXPECT_TRUE(driver.logContains("from the host"));

    // Counted after the first text has arrived, so the size check below sees just what the empty
    // call adds.
    const size_t before = driver.log().size();
    ASSERT_TRUE(invoke("executeCpp", {std::string()}));
    driver.stepFrames(1);
    ASSERT_EQ(driver.log().size(), before + 1);
    EXPECT_EQ(driver.log().back(), "") << "an empty text logs an empty line";
    // An unknown name is reported through the return value, with no frame needed.
    EXPECT_FALSE(invoke("noSuchFunction"));
}

TEST_F(NativeTest, IsJapanOnlyForLanguageNine) {
    struct Case {
        stage::Language language;
        bool japan;
    };
    for (const Case c : {Case{stage::Language::Japanese, true}, Case{stage::Language::English, false},
                         Case{stage::Language::Chinese, false}, Case{stage::Language::Korean, false}}) {
        stage::setCurrentLanguage(c.language);
        // Starts as the wrong answer, so a query that succeeds without writing it fails: for
        // Japanese it starts false and must become true.
        bool answer = !c.japan;
        // No frame is stepped here, since a query has to answer before it returns.
        ASSERT_TRUE(stage::HostBridge::get().queryNative(NativeBridge::exportedName("isJapan"), answer));
        EXPECT_EQ(answer, c.japan) << static_cast<int>(c.language);
    }
}

TEST_F(NativeTest, RewardReleasesTheCurrentHint) {
    auto* hint = ProgressManager::getInstance()->getHint();
    const std::string id = hint->getHintText();
    // The hint must start closed, or the final check would pass even if the call did nothing.
    ASSERT_FALSE(hint->isOpen());
    ASSERT_TRUE(invoke("provideIncentive"));
    driver.stepFrames(1);
    // Fetched again after the frame, so the text comparison would catch a move to another hint.
    auto* current = ProgressManager::getInstance()->getHint();
    EXPECT_EQ(current->getHintText(), id) << "still the current hint";
    EXPECT_TRUE(current->isOpen());
}

TEST_F(NativeTest, NoVideoDialogIsThePlainText) {
    stage::setCurrentLanguage(stage::Language::English);
    ASSERT_TRUE(invoke("showFrameLayer"));
    driver.stepFrames(1);
    FrameLayer* dialog = nullptr;
    // Searched by type; the last match wins, and null means no dialog was added.
    for (auto* child : SceneManager::getInstance()->currentLayer->getChildren())
        if (auto* f = dynamic_cast<FrameLayer*>(child)) dialog = f;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getType(), FrameLayer::OK);
    EXPECT_EQ(dialog->getText()->getString(), MessageConstants::FrameLayer::NOT_HINT_MOVIE);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
}
