// Base of every scene's root layer. The scene's touch-forwarding layer
// (Interface) calls these hooks with world locations; only the game scene
// uses them.
#pragma once

#include "stage/Node.h"

namespace Kest {

class Scene : public stage::Layer {
public:
    virtual void touch(const stage::Vec2& location);
    virtual void touchMoved(const stage::Vec2& location);
    virtual void touchEnded(const stage::Vec2& location);
};

}  // namespace Kest
