// The carrot clock in the corner of the front and right walls: its four
// carrots drop away one a second in a fixed order and come back with a
// bell, over and over. The order is the clue for the carrot lock in the
// rabbit's room.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"

class CarrotClockLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static constexpr int CARROT_NUM = 4;
    // The carrots' tags in the order they drop.
    static const std::vector<int> ORDER;
    // Seconds between the starts of two drop cycles.
    static constexpr float CYCLE = 5.5f;

    static CarrotClockLayer* create();
    bool init() override;

    // One cycle: a carrot a second in ORDER, then the return.
    void downCarrots();
    // The carrots come back with the bell a second after the last drop.
    void reset();

private:
    std::vector<stage::Node*> carrots;
};
