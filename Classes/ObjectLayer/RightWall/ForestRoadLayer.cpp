#include "ObjectLayer/RightWall/ForestRoadLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "ObjectLayer/RightWall/PartyRoomViewLayer.h"
#include "ObjectLayer/RightWall/SignBoardLayer.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace {
bool isComplete(ProgressManager::ConditionType type) {
    return RoomState::done(type);
}
}  // namespace

const std::string ForestRoadLayer::LAYER_NAME = "ForestRoadLayer.csb";

ForestRoadLayer* ForestRoadLayer::create() { return stage::makeObject<ForestRoadLayer>(); }

bool ForestRoadLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    sign = findWidget(ObjectConstants::ObjectName::OBJ);
    if (sign) {
        // Read at the tap: the sign may have fallen since the view was built.
        setWidgetEvent(sign, [this] {
            if (isComplete(ProgressManager::SIGN_FALLEN))
                addChild(PartyRoomViewLayer::create());
            else
                addChild(SignBoardLayer::create());
        });
        // A fallen sign is see-through but keeps taking taps.
        sign->setOpacity(isComplete(ProgressManager::SIGN_FALLEN) ? 0 : 255);
    }
    loadLayer();
    show();
    return true;
}

void ForestRoadLayer::loadLayer() {
    if (isComplete(ProgressManager::SIGN_FALLEN) || !isComplete(ProgressManager::SIGN_BOARD)) return;
    // Completed at once, so the fall runs only once. No blocker of its own:
    // the board's solve holds input until after the fall.
    ProgressManager::getInstance()->complateCondition(ProgressManager::SIGN_FALLEN);
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] {
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::FALL, 1.0f);
        if (sign) sign->setOpacity(0);
    })));
}
