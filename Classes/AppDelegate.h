// The game's application object: sets up the view and the search paths,
// runs the title scene, and saves and schedules the hint notification when
// the player leaves.
#pragma once

#include "stage/Engine.h"

class AppDelegate : public stage::Application {
public:
    void initContextAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
