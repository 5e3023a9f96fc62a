// The chair in the rabbit's room, close up. The rabbit sits on it until it
// has gone for the carrot; then a book lies there whose three pages turn one
// a tap, laid over each other, and the fourth tap shuts it. A playing card
// beside it opens as a picture.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

class RabbitChairLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int PAGE_NUM = 3;

    static RabbitChairLayer* create();
    bool init() override;
    void loadLayer() override;

    void setupBook();
    // Shows the next page over the ones already shown.
    void turnPage();
    // Hides every page.
    void closeBook();

private:
    stage::Widget* card = nullptr;
    stage::Widget* book = nullptr;
    stage::Widget* rabbit = nullptr;
    std::vector<stage::Node*> pages;
    // The pages shown are counted in `elapsed`: a new view starts shut.
};
