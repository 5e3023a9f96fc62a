// The game machine close-up. A coin put in through the slot lights its
// game's panel and the display starts that game; a won game leaves its
// prize in the machine until it is taken. After the first clear the two
// cassettes start either game without a coin. Everything on show is drawn
// from the items and conditions on every redraw.
#pragma once

#include <string>

#include "Manager/ItemManager.h"
#include "ObjectLayer/ObjectLayer.h"

namespace stage {
class Text;
}

class GameMachineLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static GameMachineLayer* create();
    bool init() override;
    void loadLayer() override;

    // The machine's own prize slot: shown while the item is not got; a tap
    // takes it (or shows the full-bar dialog with six items held).
    void setItemEvent(ItemManager::ItemType item, stage::Widget* widget);

private:
    // Adds a host view for the game of the item type.
    void startGame(ItemManager::ItemType type);

    stage::Widget* panel1 = nullptr;
    stage::Widget* panel2 = nullptr;
    stage::Widget* icon = nullptr;
    stage::Widget* prize1 = nullptr;
    stage::Widget* prize2 = nullptr;
    stage::Widget* coin = nullptr;
    stage::Widget* display = nullptr;
    stage::Text* label = nullptr;
};
