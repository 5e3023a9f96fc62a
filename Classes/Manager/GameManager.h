// Interface state that several screens must agree on, and the full-screen
// input blockers that hold input while an animation plays.
#pragma once

#include "stage/Base.h"
#include "stage/RefPtr.h"

class BaseLayer;

class GameManager : public stage::Ref {
public:
    static GameManager* getInstance();

    // True while a room view opens or closes and while the memo pad slides
    // in; widget taps are dropped meanwhile.
    static bool isTouch;

    void setItemViewLayerFlg(bool flag) { _itemViewLayer = flag; }
    void setMenuLayerFlg(bool flag) { _menuLayer = flag; }
    void setTutorialFlg(bool flag) { _tutorial = flag; }
    void setHintViewFlg(bool flag) { _hintView = flag; }
    bool isItemViewLayer() const { return _itemViewLayer; }
    bool isMenuLayer() const { return _menuLayer; }
    bool isHintViewLayer() const { return _hintView; }

    // The ignore-input blocker: at most one; one end lifts any number of begins.
    void beginIgnoringInteractionEvents();
    // Begins, then ends whatever ignore-input blocker is up after `seconds`.
    void beginIgnoringInteractionEvents(float seconds);
    void endIgnoringInteractionEvents();
    bool isIgnoringInteractionEvents() const;

    // A separate blocker that removes itself after `seconds`; any number.
    void createTouchBlockLayer(float seconds);

    // Locks the game scene's BACK button (false) or frees it (true).
    void setGameSceneTouchEnabled(bool enabled);

    // Drops the flags and the remembered blocker (tests and the player).
    void resetForTests();

private:
    GameManager() = default;
    static BaseLayer* makeBlocker(uint8_t red, uint8_t green);

    bool _itemViewLayer = false;
    bool _menuLayer = false;
    bool _tutorial = false;
    bool _hintView = false;
    // Held so a blocker that went away with its scene is never touched.
    stage::RefPtr<BaseLayer> _blocker;
};
