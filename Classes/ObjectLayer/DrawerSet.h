// The drawer-chest mechanism the chests of the house share: one drawer open
// at a time, a card picture in one of them, and a tap on a drawer or the
// background while one is open shuts them all and hides the card.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

// A tap on a drawer button while another drawer is open only shuts it; the
// card shows with the drawer tagged `cardDrawer`.
class DrawerSet {
public:
    // Buttons are the children of `front` tagged 0 to count - 1, their
    // pictures "drawer1".. ; a tap on the card opens `cardPicture` as a
    // picture close-up of `view`.
    void setup(ObjectLayer* view, stage::Widget* front, int count, int cardDrawer, const std::string& cardPicture);
    void setupButton(stage::Widget* button);
    // No drawer is open.
    bool canOpen() const;
    // Shuts every drawer with the closing sound.
    void closeAll();

private:
    void tapButton(int tag);

    std::vector<stage::Widget*> drawers;
    stage::Widget* card = nullptr;
    int cardDrawer = 1;
};
