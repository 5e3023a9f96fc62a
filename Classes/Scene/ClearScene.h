// Root layer of the clear scene: records the clear, restarts the bonus hunt,
// zooms over the clear picture and shows a sentence. With all eight bonus
// pieces found a tap on it returns to the title; otherwise a panel, a ghost
// and a dialog send the player off to hunt for them first.
#pragma once

#include <functional>

#include "Common/KestScene.h"

namespace stage {
class Widget;
class Button;
}  // namespace stage

class ClearScene : public Kest::Scene {
public:
    static ClearScene* create();
    bool init() override;

    void runAnimation();
    // What a tap on the sentence does.
    void showNextLayer();
    // The ghost and the bonus-hunt dialog.
    void showFrameLayer();
    // Music out, then the title through white.
    void sceneTransition();
    // Fires on a tap's end whatever GameManager::isTouch says, then plays the
    // button sound (silent for the sentence).
    void setWidgetEvent(stage::Widget* widget, const std::function<void()>& callback);

    // All eight bonus pieces were held when the scene was built.
    bool isComplete() const { return complete; }

private:
    stage::Widget* background = nullptr;
    stage::Widget* panel = nullptr;
    stage::Widget* sentence = nullptr;
    stage::Button* reviewButton = nullptr;
    stage::Button* titleButton = nullptr;
    bool complete = false;
};
