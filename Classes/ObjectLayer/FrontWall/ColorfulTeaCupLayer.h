// The picture of the coloured tea cups on the front wall. Each cup carries
// a letter; the colours match the rims of the shelf's letter dials, which
// makes the cups the dials' clue. After the first clear a bonus piece hides
// here.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class ColorfulTeaCupLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static ColorfulTeaCupLayer* create();
    bool init() override;
};
