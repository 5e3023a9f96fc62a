#include "ObjectLayer/RightWall/SignBoardLayer.h"

#include "Common/Common.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "ObjectLayer/LeftWall/DishwareShelfLayer.h"
#include "Scene/GameScene.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace {
bool isComplete(ProgressManager::ConditionType type) {
    return RoomState::done(type);
}
}  // namespace

const std::string SignBoardLayer::LAYER_NAME = "SignBoardLayer.csb";
const std::vector<int> SignBoardLayer::CORRECT_FORWARD = {0, 2, 4, 3, 1};
const std::vector<int> SignBoardLayer::CORRECT_BACKWARD = {1, 3, 4, 2, 0};

SignBoardLayer* SignBoardLayer::create() { return stage::makeObject<SignBoardLayer>(); }

bool SignBoardLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    auto* front = points.at(0);
    for (int t = 0; t < SIGNBOARD_NUM; ++t)
        setup(dynamic_cast<stage::Widget*>(front->getChildByTag(t)), findWidget(Kest::Common::to_string(t + 1)));
    scheduleUpdate();
    loadLayer();
    show();
    return true;
}

void SignBoardLayer::setup(stage::Widget* button, stage::Widget* highlight) {
    if (!button) return;
    const int tag = button->getTag();
    setWidgetEvent(button, [this, button, highlight, tag] {
        if (isComplete(ProgressManager::SIGN_BOARD)) return;
        history.erase(history.begin());
        history.push_back(tag);
        // The same button cannot be pressed again while it is lit.
        button->setTouchEnabled(false);
        auto relit = [button, highlight] {
            if (highlight) highlight->setVisible(false);
            button->setTouchEnabled(true);
        };
        if (highlight) {
            highlight->setVisible(true);
            highlight->runAction(stage::Sequence::create(stage::Delay::create(0.1f), stage::Call::create(relit)));
        } else {
            button->runAction(stage::Sequence::create(stage::Delay::create(0.1f), stage::Call::create(relit)));
        }
        inputTurned();
    });
}

void SignBoardLayer::update(float dt) {
    // The gate is the fallen sign, not the board's own condition: once the
    // sign is down the board is never reached again.
    const bool matched =
        !isComplete(ProgressManager::SIGN_FALLEN) && (history == CORRECT_FORWARD || history == CORRECT_BACKWARD);
    if (pollAnswer(dt, matched)) close();
}

void SignBoardLayer::close() {
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::CORRECT, 1.0f);
    // Lasts until half a second after the sign has fallen on the road below.
    GameManager::getInstance()->createTouchBlockLayer(2.5f);
    ProgressManager::getInstance()->complateCondition(ProgressManager::SIGN_BOARD);
    // The sign's fall opens the hat stacks' gate: hats already standing in
    // the answer must be set again.
    if (DishwareShelfLayer::currentHat == DishwareShelfLayer::CORRECT_HAT)
        DishwareShelfLayer::currentHat = DishwareShelfLayer::DEFAULT_HAT;
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([] {
        ObjectLayer::leaveTopView();
    })));
}
