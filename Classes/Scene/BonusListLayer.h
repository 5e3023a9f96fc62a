// The gingerbread counter in the game scene's header: after the first clear
// it shows how many of the eight bonus pieces are found, takes each piece the
// player taps in a room, and the eighth one leads to the clear scene.
#pragma once

#include "Common/BaseLayer.h"

namespace stage {
class ImageView;
}

class BonusListLayer : public BaseLayer {
public:
    // A bonus spot; the value is also the item id of the piece found there.
    enum LocationType {
        SHELF_INPUT = 1013,       // ShelfInputLayer
        CARROT = 1014,            // CarrotLayer
        CARROT_BOX = 1015,        // CarrotBoxLayer
        TEAPOT = 1016,            // TeapotLayer
        COLORFUL_TEA_CUP = 1017,  // ColorfulTeaCupLayer
        BOOK_PAGE = 1018,         // BookPageLayer
        DOOR_ENTRANCE = 1019,     // DoorEntranceLayer
        CLOCKS = 1020,            // ClocksLayer
    };

    static BonusListLayer* create();
    bool init() override;

    // Records the piece of `location`, shows its close-up, and on the last
    // piece heads for the clear scene.
    void addGinger(LocationType location);
    // Obtained pieces, counted from the item table on every call.
    static int getGingerCount();

private:
    template <class T, class... Args>
    friend T* stage::makeObject(Args&&... args);
    BonusListLayer();

    int pieceTotal;
    stage::ImageView* numberPicture = nullptr;
};
