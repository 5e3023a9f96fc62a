/*
 * Builds the close-up from its layout and hands its bonus widget to ObjectLayer under
 * COLORFUL_TEA_CUP, with no state or frame update of its own.
 */
#include "ObjectLayer/FrontWall/ColorfulTeaCupLayer.h"

#include "Constants/ObjectConstants.h"

const std::string ColorfulTeaCupLayer::LAYER_NAME = "ColorfulTeaCupLayer.csb";

ColorfulTeaCupLayer* ColorfulTeaCupLayer::create() { return stage::makeObject<ColorfulTeaCupLayer>(); }

bool ColorfulTeaCupLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    setBonusGameItem(BonusListLayer::COLORFUL_TEA_CUP, findWidget(ObjectConstants::ObjectName::BONUS));
    loadLayer();
    show();
    return true;
}
