// Static calls into the host activity. Each looks the host method up by name
// and signature; a missing method makes the call do nothing and a boolean
// query answer false.
#pragma once

#include <string>

class NativeLauncher {
public:
    // The host activity class that every call goes to.
    static const std::string CLASS_NAME;

    struct Url {
        static const std::string ABOUT_AS;  // the maker's developer page in the store
        static const std::string TWITTER;   // the maker's social-network page
        static const std::string MURSKEL;   // this game's store page
    };

    static void showHeaderBanner();
    static void showFooterBanner();
    static void hideHeaderBanner();
    static void hideFooterBanner();
    static void showPanelView1();
    static void hidePanelView1();
    static void showPanelView2();
    static void hidePanelView2();
    // The integer is not passed on.
    static void showIntersAd(int);
    static void showRewardedVideoAd();
    static bool isLoadedRewardedVideoAd();
    static bool isFinishRewardedVideoAd();
    static void jumpUrl(const std::string& url);
    // The privacy-policy page.
    static void showYSZC();
    // Schedules the local notification; the host always gets (text, 8, 1).
    static void push(int delay, const std::string& text, int id);
    // Cancels the notification that push scheduled.
    static void cancel();
};
