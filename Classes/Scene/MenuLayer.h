// The in-game menu over the game scene: close, back to the title, the hint
// (at once when released, else for a rewarded video), the store and social
// pages, the privacy page, a new game after a confirmation, and the settings
// panel. While open it polls for the end of the video it started.
#pragma once

#include <functional>

#include "Common/BaseLayer.h"

namespace stage {
class Node;
class Widget;
}  // namespace stage

class MenuLayer : public BaseLayer {
public:
    // Carried while open; back sets LEAVING so the menu's end, with the old
    // scene, brings back no advert panel.
    static constexpr int TAG = 100;
    static constexpr int LEAVING = -1;

    MenuLayer();
    ~MenuLayer() override;
    static MenuLayer* create();
    bool init() override;
    void update(float dt) override;

    // Fades out and removes itself, input held meanwhile.
    void close();
    // Offers the hint for a rewarded video.
    void showFrameLayer();
    void setupButtons();
    // The menu's rule: fires on a tap's end whatever GameManager::isTouch says.
    static void setWidgetEvent(stage::Widget* widget, const std::function<void()>& callback);

private:
    stage::Node* layout = nullptr;
    stage::Widget* closeButton = nullptr;
    stage::Widget* backButton = nullptr;
    stage::Widget* hintButton = nullptr;
    stage::Widget* otherAppButton = nullptr;
    stage::Widget* shareButton = nullptr;
    stage::Widget* reviewButton = nullptr;
    stage::Widget* retryButton = nullptr;
    stage::Widget* helpButton = nullptr;
    stage::Widget* aboutButton = nullptr;
    stage::Widget* settingButton = nullptr;
};
