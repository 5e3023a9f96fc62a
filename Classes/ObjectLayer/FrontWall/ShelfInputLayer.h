// The drawer in the shelf locked by five letter dials. A tap turns a dial to
// its next letter: through four letters until the rabbit key has been used,
// through all five from then on, so the answer (which needs a fifth letter)
// can only be set once the key is used. The right letters standing for half
// a second open the drawer with the blue sword; after the first clear the
// drawer also holds a bonus piece.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

class ShelfInputLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int BUTTOM_NUM = 5;
    // The letters of each dial, in turning order.
    static const std::vector<std::vector<std::string>> PATTERN;
    static const std::vector<std::string> CORRECT_PASSWORDS;
    // The first letter of each dial.
    static const std::vector<std::string> DEFAULT_PASSWORDS;
    // The letters on show; memory only.
    static std::vector<std::string> currentPassword;


    static ShelfInputLayer* create();
    bool init() override;
    void loadLayer() override;
    void update(float dt) override;

    // The solve routine: the drawer opens in place.
    void open();

private:
    void setupButton(stage::Button* dial);
    void setNextString(stage::Button* dial, int index);

    std::vector<stage::Button*> dials;
    stage::Widget* openDrawer = nullptr;
    stage::Widget* item = nullptr;
    stage::Widget* block = nullptr;
};
