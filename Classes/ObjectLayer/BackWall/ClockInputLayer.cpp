/*
 * Lets the player step four picture scales and watches every frame for the right set. The button
 * handlers write each new scale both to its picture and to the static `currentSizeArray`; `update`
 * compares that array with the answer through `pollAnswer` and runs the solve routine. Since the
 * array outlives the view, `init` puts the pictures back to the scales it holds.
 */
#include "ObjectLayer/BackWall/ClockInputLayer.h"

#include "Common/Common.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Scene/GameScene.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string ClockInputLayer::LAYER_NAME = "ClockInputLayer.csb";
const std::vector<float> ClockInputLayer::CORRECT_SIZE_ARRAY = {0.75f, 1.0f, 0.5f, 0.25f};
const std::vector<float> ClockInputLayer::DEFAULT_SIZE_ARRAY = {1.0f, 1.0f, 1.0f, 1.0f};
// Copied from the default at start-up, so it must stay below that definition: statics in one
// source file are initialised in the order they are defined.
std::vector<float> ClockInputLayer::currentSizeArray = ClockInputLayer::DEFAULT_SIZE_ARRAY;

namespace {
bool solved() { return RoomState::done(ProgressManager::CLOCK_SIZE); }
}  // namespace

// A full turn takes the left hand 360 frames and the right hand 36.
void ClockInputLayer::turnHands(stage::Node* left, stage::Node* right) {
    // Counted in frames, not seconds.
    if (left) left->setRotation(left->getRotation() + 1.0f);
    if (right) right->setRotation(right->getRotation() + 10.0f);
}

ClockInputLayer* ClockInputLayer::create() { return stage::makeObject<ClockInputLayer>(); }

bool ClockInputLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    leftHand = findWidget(Name::LEFT);
    rightHand = findWidget(Name::RIGHT);
    for (int i = 0; i < BTN_NUM; ++i) {
        if (auto* picture = findWidget(Name::IMAGE + Kest::Common::to_string(i + 1)))
            picture->setScale(currentSizeArray[i]);
        setupObject(i);
    }
    loadLayer();
    show();
    scheduleUpdate();
    return true;
}

void ClockInputLayer::setupObject(int index) {
    auto* button = dynamic_cast<stage::Widget*>(points.at(0)->getChildByTag(index));
    auto* picture = findWidget(Name::IMAGE + Kest::Common::to_string(index + 1));
    if (!button || !picture) return;
    setWidgetEvent(button, [this, picture, index] {
        if (solved()) return;
        inputTurned();
        // Runs 1, 0.75, 0.5, 0.25 and back to 1. The exact comparison holds because quarters have
        // an exact float form; a STEP such as 0.1 would break it, and the array comparison in
        // `update` too.
        const float next = picture->getScale() == STEP ? 1.0f : picture->getScale() - STEP;
        picture->setScale(next);
        currentSizeArray[index] = next;
    });
}

void ClockInputLayer::update(float dt) {
    turnHands(leftHand, rightHand);
    // From all ones the answer takes 1, 0, 2 and 3 taps. Once the condition is done the test stays
    // false, so the lock is not solved twice.
    if (pollAnswer(dt, currentSizeArray == CORRECT_SIZE_ARRAY && !solved())) close();
}

void ClockInputLayer::close() { leavingSolve(ProgressManager::CLOCK_SIZE, 1.5f, 0.f, 0.5f); }
