// A transparent, non-swallowing touch layer: it sees every touch that no
// blocker above it swallows and hands each location to its scene, while the
// touch goes on to the widgets and views below.
#pragma once

#include "stage/Event.h"
#include "stage/Node.h"
#include "stage/RefPtr.h"

namespace Kest {
class Scene;
}

class Interface : public stage::Layer {
public:
    static Interface* create();
    ~Interface() override;
    bool init() override;
    void setScene(Kest::Scene* receiver) { scene = receiver; }

private:
    Kest::Scene* scene = nullptr;  // not owned: the scene owns the interface
    // Held so the removal in the destructor is safe even after the
    // dispatcher has let go of it.
    stage::RefPtr<stage::TouchListener> _listener;
};
