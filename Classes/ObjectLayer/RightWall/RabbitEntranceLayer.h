// The board over the rabbit's door, held by four screws. With the
// screwdriver selected each screw comes out; with the last one the board
// falls and the screwdriver is used up. Behind it the door area leads to the
// knob, and once the rabbit key has opened the door, to the rabbit's room.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

class RabbitEntranceLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static const std::vector<bool> DEFAULT_SCREW_FLGS;
    // Flag t: the screw with tag t is still in. Memory only, so screws taken
    // out in an earlier run are back until the board has come off.
    static std::vector<bool> currentScrewFlgs;

    // Calls `fn` for each screw among the children of `front` (the child with
    // tag t for flag t) with whether it is still in.
    static void forEachScrew(stage::Node* front, const std::function<void(stage::Widget*, bool)>& fn);

    static RabbitEntranceLayer* create();
    bool init() override;
    // Also opens the door once the rabbit key has turned the knob above.
    void loadLayer() override;

    void setupScrew(stage::Widget* screw);
    // True once every screw is out.
    bool isOpen() const;

private:
    stage::Widget* door = nullptr;
    stage::Widget* doorArea = nullptr;
    stage::Widget* board = nullptr;
    std::vector<stage::Widget*> screws;
};
