#include "ObjectLayer/RightWall/ForestEntranceLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/SoundManager.h"
#include "ObjectLayer/RightWall/ForestRoadLayer.h"

const std::string ForestEntranceLayer::LAYER_NAME = "ForestEntranceLayer.csb";

ForestEntranceLayer* ForestEntranceLayer::create() { return stage::makeObject<ForestEntranceLayer>(); }

bool ForestEntranceLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    // The cushion lies above the ground, so it takes its own taps; it is
    // back each time the view is built.
    if (auto* cushion = findWidget(ObjectConstants::ObjectName::OBJ)) {
        setWidgetEvent(cushion, [cushion] {
            SoundManager::getInstance()->soundEffect(SoundManager::fileName::CUSHION, 1.0f);
            GameManager::getInstance()->beginIgnoringInteractionEvents(0.2f);
            cushion->setVisible(false);
        });
    }
    setWidgetEvent(points.at(0), [this] { addChild(ForestRoadLayer::create()); });
    loadLayer();
    open(stage::Vec2(400, 300));
    return true;
}
