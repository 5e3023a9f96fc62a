// The rabbit's room behind the rabbit door: the rabbit on its chair and four
// pieces of furniture, each opening a close-up of its own. The rabbit stays
// until the carrot has been used.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class RabbitRoomLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static RabbitRoomLayer* create();
    bool init() override;
    void loadLayer() override;

private:
    stage::Widget* rabbit = nullptr;
};
