// Root layer of the title scene.
#pragma once

#include "Common/KestScene.h"

class TitleScene : public Kest::Scene {
public:
    static TitleScene* create();
    bool init() override;
};
