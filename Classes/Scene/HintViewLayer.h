// The text of the current hint, once the player has earned it. Only the
// progress manager opens it, on the running root layer at z 120.
#pragma once

#include "Common/BaseLayer.h"

class Hint;

class HintViewLayer : public BaseLayer {
public:
    static HintViewLayer* create(Hint* hint);
    using BaseLayer::init;
    bool init(Hint* hint);

    // Fades everything out and removes the overlay; input is ignored meanwhile.
    void close();

private:
    template <class T, class... Args>
    friend T* stage::makeObject(Args&&... args);
    HintViewLayer();
    ~HintViewLayer() override;

    stage::Node* hintTexture = nullptr;
    bool closing = false;
};
