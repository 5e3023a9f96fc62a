// The close-up of the whole shelf on the front wall. Its three entries open
// the card puzzle, the revolving shelf and the letter dials; it mirrors all
// three (the cards, the shelf position, the drawer opened by the dials) and,
// after the first clear, marks the bonus piece hidden behind the dials.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

class ShelfViewLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    // Volume of the shelf's turn while this view is on top.
    static constexpr float SOUND_VOLUME = 0.2f;

    static ShelfViewLayer* create();
    bool init() override;
    void loadLayer() override;
    void update(float dt) override;

private:
    // Opens the close-up that `make` builds above this view, which silences
    // the shelf until this view is on top again.
    void setupEntry(stage::Widget* entry, std::function<ObjectLayer*()> make);

    stage::Widget* trump = nullptr;
    stage::Widget* shelf = nullptr;
    stage::Widget* input = nullptr;
    stage::Widget* openDrawer = nullptr;
    stage::Widget* sword = nullptr;
    stage::Widget* bonus = nullptr;
    float soundVolume = SOUND_VOLUME;
    std::vector<stage::Node*> shelves;
};
