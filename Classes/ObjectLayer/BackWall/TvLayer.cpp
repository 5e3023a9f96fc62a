/*
 * Wires two taps on the stand, each adding a new view on top of this one: the hat its enlarged
 * picture, the drawer its close-up. Nothing is added when the view can't be created.
 */
#include "ObjectLayer/BackWall/TvLayer.h"

#include "Constants/Constants.h"
#include "Constants/ObjectConstants.h"
#include "ObjectLayer/BackWall/HorizontalDrawerLayer.h"

namespace Name = ObjectConstants::ObjectName;

const std::string TvLayer::LAYER_NAME = "TvLayer.csb";

TvLayer* TvLayer::create() { return stage::makeObject<TvLayer>(); }

bool TvLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    setWidgetEvent(findWidget(Name::HAT), [this] {
        if (auto* picture = createDummyObjectLayer(Constants::Expansions::HAT_RED)) addChild(picture);
    });
    setWidgetEvent(findWidget(Name::DRAWER), [this] {
        if (auto* drawers = HorizontalDrawerLayer::create()) addChild(drawers);
    });
    loadLayer();
    show();
    return true;
}
