// The TV stand in the rabbit's room: a red hat that opens as a picture, the
// TV set and the stand's drawer. The set has no code: while this view is on
// top the advert manager plays a video panel where its screen is.
#pragma once

#include <string>

#include "ObjectLayer/ObjectLayer.h"

class TvLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static TvLayer* create();
    bool init() override;
};
