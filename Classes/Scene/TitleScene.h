// Root layer of the title scene: lifts the cover off the title picture, fades
// in the game's name (and the bonus-hunt badge once the game has been
// cleared), then starts the game on a tap anywhere.
#pragma once

#include <functional>

#include "Common/KestScene.h"
#include "Manager/SceneManager.h"

namespace stage {
class Widget;
class Button;
class ImageView;
}  // namespace stage

class TitleScene : public Kest::Scene {
public:
    static TitleScene* create();
    bool init() override;

    // Whites the screen out over 3 s with input held, then fades to `type`.
    void sceneTransition(SceneManager::SceneType type);

    // The title's rule: fires on a tap's end, whatever GameManager::isTouch says.
    static void setWidgetEvent(stage::Widget* widget, const std::function<void()>& callback);

private:
    void runIntro(float delay);
    void reveal();

    stage::Button* _load = nullptr;
    stage::Button* _name = nullptr;
    stage::ImageView* _fade = nullptr;
    stage::ImageView* _challenge = nullptr;
};
