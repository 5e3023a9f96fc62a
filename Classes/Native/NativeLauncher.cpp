/*
 * Sends the game's requests to the host activity. Every method goes through one of two helpers:
 * call for those that return nothing, ask for the boolean queries. Both add the class name, so a
 * method here supplies just its host name and, for call, a signature and arguments.
 */
#include "Native/NativeLauncher.h"

#include "stage/Host.h"

// Written with slashes, as JNI names classes; NativeBridge::exportedName builds the export names
// from it, so a change here changes those too.
const std::string NativeLauncher::CLASS_NAME = "org/vanterhall/escape/AppActivity";

const std::string NativeLauncher::Url::ABOUT_AS = "https://play.google.com/store/apps/dev?id=vanterhall.studio";
const std::string NativeLauncher::Url::TWITTER = "https://twitter.com/vanterhall_studio";
const std::string NativeLauncher::Url::MURSKEL = "https://play.google.com/store/apps/details?id=org.vanterhall.escape";

namespace {

// The signature is a JNI descriptor and must agree with args in number, order and type: "()V"
// takes nothing and returns nothing.
void call(const char* method, const char* signature, const std::vector<stage::HostArg>& args = {}) {
    stage::HostBridge::get().callVoid(NativeLauncher::CLASS_NAME, method, signature, args);
}

// "()Z" means no arguments and a boolean result.
bool ask(const char* method) { return stage::HostBridge::get().callBool(NativeLauncher::CLASS_NAME, method, "()Z"); }

}  // namespace

void NativeLauncher::showHeaderBanner() { call("showHeaderBanner", "()V"); }
void NativeLauncher::showFooterBanner() { call("showFooterBanner", "()V"); }
void NativeLauncher::hideHeaderBanner() { call("hideHeaderBanner", "()V"); }
void NativeLauncher::hideFooterBanner() { call("hideFooterBanner", "()V"); }
void NativeLauncher::showPanelView1() { call("showPanelView1", "()V"); }
void NativeLauncher::hidePanelView1() { call("hidePanelView1", "()V"); }
void NativeLauncher::showPanelView2() { call("showPanelView2", "()V"); }
void NativeLauncher::hidePanelView2() { call("hidePanelView2", "()V"); }
void NativeLauncher::showIntersAd(int) { call("showIntersAd", "()V"); }
void NativeLauncher::showRewardedVideoAd() { call("showRewardedVideoAd", "()V"); }
bool NativeLauncher::isLoadedRewardedVideoAd() { return ask("isLoadedRewardedVideoAd"); }
bool NativeLauncher::isFinishRewardedVideoAd() { return ask("isFinishRewardedVideoAd"); }
void NativeLauncher::jumpUrl(const std::string& url) { call("jumpUrl", "(Ljava/lang/String;)V", {url}); }
void NativeLauncher::showYSZC() { call("showYSZC", "()V"); }

void NativeLauncher::push(int, const std::string& text, int) {
    call("push", "(Ljava/lang/String;II)V", {text, 8, 1});
}

// The 1 is the number that push sends last; change the two together.
void NativeLauncher::cancel() { call("deletePush", "(I)V", {1}); }
