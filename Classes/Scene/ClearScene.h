// Root layer of the clear scene.
#pragma once

#include "Common/KestScene.h"

class ClearScene : public Kest::Scene {
public:
    static ClearScene* create();
    bool init() override;
};
