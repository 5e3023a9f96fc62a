// The advert manager. Until the video-advert kit is wired in, choosing and
// hiding the native video panels does nothing.
#pragma once

#include "stage/Base.h"

class AdManager : public stage::Ref {
public:
    static AdManager* getInstance();

    // Marks the ten seconds after a return to the game scene.
    void setFlg(bool flag) { _foregroundFlag = flag; }
    bool getFlg() const { return _foregroundFlag; }

    void hideAllPanelView();
    void showPanelView();
    void hideNativeMovie();

private:
    AdManager() = default;
    bool _foregroundFlag = false;
};
