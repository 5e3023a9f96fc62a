// The advert manager: which of the host's two native video panels shows,
// the interstitial when the menu closes, the rewarded video that releases
// the current hint, and the video kit's playback callbacks, which pause the
// engine while a video plays.
#pragma once

#include <string>

#include "stage/Base.h"
#include "stage/VideoAds.h"

class AdManager : public stage::Ref, public stage::RewardVideoDelegate {
public:
    static AdManager* getInstance();
    // The singleton; null until the first getInstance succeeds.
    static AdManager* obj;

    // 1 from a started rewarded video until it has been rewarded.
    static int RewardADState;
    // The video kit's application id for this platform (a setting).
    static std::string MOVIE_ANDROID_APPID;

    // Marks the ten seconds after a return to the game scene.
    void setFlg(bool flag) { _foregroundFlag = flag; }
    bool getFlg() const { return _foregroundFlag; }

    void showIntersAd(int, bool);
    void showNativeMovie(int index);
    void hideNativeMovie();
    void hideAllPanelView();
    // Chooses the panel for the current situation.
    void showPanelView();
    void showMovie();
    // Polled by the menu every frame while a reward is pending.
    void menuupdate(float);
    void showErrorMessage();
    int getCurrentPanel() const { return _currentPanel; }

    void prepareSuccess(const std::string& appId) override;
    void startPlaying(const std::string& appId, const std::string& text) override;
    void finishedPlaying(const std::string& appId) override;
    void failedPlaying(const std::string& appId) override;
    void adClose(const std::string& appId) override;

    // Back to a fresh process's state (tests and the player).
    void resetForTests();

private:
    AdManager() = default;
    bool init();
    bool _foregroundFlag = false;
    int _currentPanel = -1;
};
