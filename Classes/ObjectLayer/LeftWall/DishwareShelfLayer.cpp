/*
 * Runs the hat puzzle: taps change the heights in the static currentHat, and update compares them
 * with CORRECT_HAT frame by frame. Because the heights are static, they outlast a closed view and
 * can be read by others through hatsOnShow. Once the answer is accepted, open records HAT_STACKS,
 * and from then on solved() freezes the stacks and keeps the drawer visible.
 */
#include "ObjectLayer/LeftWall/DishwareShelfLayer.h"

#include "Common/Common.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "ObjectLayer/LeftWall/DishwareDrawerLayer.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string DishwareShelfLayer::LAYER_NAME = "DishwareShelfLayer.csb";
const std::vector<int> DishwareShelfLayer::DEFAULT_HAT = {5, 5, 5, 5};
// From the default 5, 5, 5, 5 this takes 3, 2, 0 and 3 taps.
const std::vector<int> DishwareShelfLayer::CORRECT_HAT = {2, 3, 5, 2};
// Copies DEFAULT_HAT during static initialization, so it has to stay below it in this file.
std::vector<int> DishwareShelfLayer::currentHat = DishwareShelfLayer::DEFAULT_HAT;

namespace {
using RoomState::done;
bool solved() { return done(ProgressManager::HAT_STACKS); }
}  // namespace

const std::vector<int>& DishwareShelfLayer::hatsOnShow() { return solved() ? CORRECT_HAT : currentHat; }

// Hats inside a stack carry the same name prefix as the stacks themselves, so they are looked up
// through their stack. With height 2, hats 1 and 2 show and 3 to 5 are hidden.
void DishwareShelfLayer::showHats(stage::Node* stack, int height) {
    if (!stack) return;
    for (int k = 1; k <= HAT_NUM; ++k)
        if (auto* hat = stack->getChildByName(Name::HAT + Kest::Common::to_string(k))) hat->setVisible(k <= height);
}

DishwareShelfLayer* DishwareShelfLayer::create() { return stage::makeObject<DishwareShelfLayer>(); }

bool DishwareShelfLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    drawer = findWidget(Name::OPEN);
    setWidgetEvent(drawer, [this] {
        if (auto* view = DishwareDrawerLayer::create()) addChild(view);
    });
    for (size_t i = 0; i < DEFAULT_HAT.size(); ++i) {
        auto* stack = findWidget(Name::HAT + Kest::Common::to_string(static_cast<int>(i) + 1));
        if (!stack) continue;
        stacks.push_back(stack);
        setupHat(stack);
    }
    scheduleUpdate();
    loadLayer();
    show();
    return true;
}

// The tag set in the layout, not the name, picks the entry in the heights. The range check here is
// what lets takeHat index currentHat without one.
void DishwareShelfLayer::setupHat(stage::Widget* stack) {
    const int s = stack->getTag();
    const auto& heights = hatsOnShow();
    if (s < 0 || s >= static_cast<int>(heights.size())) return;
    showHats(stack, heights[s]);
    setWidgetEvent(stack, [this, stack] { takeHat(stack); });
}

void DishwareShelfLayer::takeHat(stage::Widget* stack) {
    if (solved()) return;
    const int s = stack->getTag();
    inputTurned();
    // Heights run 5, 4, 3, 2, 1 and then back to 5, so a stack is never emptied.
    const int height = currentHat[s] <= 1 ? HAT_NUM : currentHat[s] - 1;
    currentHat[s] = height;
    showHats(stack, height);
}

void DishwareShelfLayer::update(float dt) {
    // Matching heights count as no answer until SIGN_FALLEN is done; the solved() test keeps open
    // from running twice.
    if (pollAnswer(dt, currentHat == CORRECT_HAT && !solved() && done(ProgressManager::SIGN_FALLEN))) open();
}

void DishwareShelfLayer::open() {
    GameManager::getInstance()->beginIgnoringInteractionEvents(1.5f);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::CORRECT, 1.0f);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::DRAWER_OPEN, 1.0f, 1.0f);
    // Recorded before the delayed reveal, so that solved() already holds during that second; a
    // redraw in between shows the drawer at once.
    ProgressManager::getInstance()->complateCondition(ProgressManager::HAT_STACKS);
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] {
        if (drawer) drawer->setVisible(true);
    })));
    for (auto* stack : stacks) stack->setTouchEnabled(false);
}

void DishwareShelfLayer::loadLayer() {
    if (drawer) drawer->setVisible(solved());
}
