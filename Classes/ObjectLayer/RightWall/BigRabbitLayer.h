// The big rabbit by the right wall, blocking the way into the forest. Given
// the bottle it drinks, shrinks to a small figure and leaves an empty scene;
// from then on the figure leads into the forest. The drawer chest beside it
// opens its own close-up.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class BigRabbitLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    // The scene once the big rabbit has gone.
    static const std::string LAYER_NAME_ENMPT;

    static BigRabbitLayer* create();
    bool init() override;
    void loadLayer() override;

    // The bottle is drunk: the figure fades in, then the big rabbit is gone.
    void useDrink();

private:
    stage::Widget* rabbit = nullptr;
    stage::Widget* drawer = nullptr;
};
