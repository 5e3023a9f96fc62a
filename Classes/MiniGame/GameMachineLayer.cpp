#include "MiniGame/GameMachineLayer.h"

const std::string GameMachineLayer::LAYER_NAME = "GameMachineLayer.csb";

GameMachineLayer* GameMachineLayer::create() { return stage::makeObject<GameMachineLayer>(); }

bool GameMachineLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    show();
    return true;
}
