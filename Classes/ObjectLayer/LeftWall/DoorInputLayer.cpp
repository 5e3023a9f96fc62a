/*
 * Runs the six-button colour lock. A button's tag holds its current colour number, and each tap
 * writes the next one to the tag and to the static currentColorTypes, which the door entrance also
 * reads for its chips. update compares that list with the answer and hands over to close, which
 * leaves the view with COLOR_LOCK as the condition to solve.
 */
#include "ObjectLayer/LeftWall/DoorInputLayer.h"

#include "Common/Common.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Scene/GameScene.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

const std::string DoorInputLayer::LAYER_NAME = "DoorInputLayer.csb";
// Indexed by ColorType, so the order must match the enumeration; CORRECT_COLOR_TYPES, for example,
// starts with BLACK, which is 2 and gives the third entry here.
const std::vector<stage::Color3B> DoorInputLayer::COLOR_VARIATIONS = {
    stage::Color3B(65, 124, 144), stage::Color3B(244, 246, 191), stage::Color3B(0, 0, 0),
    stage::Color3B(255, 98, 87),  stage::Color3B(246, 189, 0),   stage::Color3B(97, 168, 76),
};
// The clue is the painting on the wall of the door entrance: six paint
// spots, each with the number of its button.
const std::vector<DoorInputLayer::ColorType> DoorInputLayer::CORRECT_COLOR_TYPES = {BLACK, BLUE,  YELLOW,
                                                                                   RED,   GREEN, CREAM};
const std::vector<DoorInputLayer::ColorType> DoorInputLayer::DEFAULT_COLOR_TYPES(BUTTOM_NUM, CREAM);
// Initialized as a copy, so it must stay below DEFAULT_COLOR_TYPES. From all CREAM the answer
// takes 1, 5, 3, 2, 4 and 0 taps on buttons 1 to 6.
std::vector<DoorInputLayer::ColorType> DoorInputLayer::currentColorTypes = DoorInputLayer::DEFAULT_COLOR_TYPES;

namespace {
const std::string SWATCH = "swatch";
bool solved() { return RoomState::done(ProgressManager::COLOR_LOCK); }
}  // namespace

// Checks the position in the list and then the colour number stored there, so a short list or a
// stray value gives white instead of an out-of-bounds read.
stage::Color3B DoorInputLayer::colorAt(const std::vector<ColorType>& types, int index) {
    if (index < 0 || index >= static_cast<int>(types.size())) return stage::Color3B(255, 255, 255);
    const int type = types[index];
    if (type < 0 || type >= static_cast<int>(COLOR_VARIATIONS.size())) return stage::Color3B(255, 255, 255);
    return COLOR_VARIATIONS[type];
}

void DoorInputLayer::paint(stage::Node* node, const stage::Color3B& color) {
    if (!node) return;
    node->setColor(color);
    if (auto* swatch = node->getChildByName(SWATCH)) swatch->setColor(color);
}

DoorInputLayer* DoorInputLayer::create() { return stage::makeObject<DoorInputLayer>(); }

bool DoorInputLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    for (int i = 0; i < BUTTOM_NUM && i < static_cast<int>(currentColorTypes.size()); ++i) {
        auto* button = findWidget(Kest::Common::to_string(i + 1));
        if (!button) continue;
        paint(button, colorAt(currentColorTypes, i));
        // The tag must start at the stored colour, since the tap handler counts on from the tag
        // and not from the list.
        button->setTag(currentColorTypes[i]);
        setupButton(button);
    }
    show();
    loadLayer();
    scheduleUpdate();
    return true;
}

void DoorInputLayer::setupButton(stage::Widget* button) {
    // Buttons are named from 1 and the list counts from 0, so button "3" changes entry 2.
    const int index = Kest::Common::stoi(button->getName()) - 1;
    if (index < 0 || index >= static_cast<int>(currentColorTypes.size())) return;
    setWidgetEvent(button, [this, button, index] {
        if (solved()) return;
        inputTurned();
        // Steps 0 to 5 and wraps: CREAM (1) goes to BLACK (2), GREEN (5) to BLUE (0). The limit is
        // the number of buttons, which works because there are also six colours; changing either
        // count means changing this line.
        const int next = button->getTag() >= BUTTOM_NUM - 1 ? 0 : button->getTag() + 1;
        button->setTag(next);
        currentColorTypes[index] = static_cast<ColorType>(next);
        paint(button, colorAt(currentColorTypes, index));
    });
}

void DoorInputLayer::loadLayer() {}

void DoorInputLayer::update(float dt) {
    // Once COLOR_LOCK is done the match no longer counts, so close is not started again.
    if (pollAnswer(dt, currentColorTypes == CORRECT_COLOR_TYPES && !solved())) close();
}

void DoorInputLayer::close() { leavingSolve(ProgressManager::COLOR_LOCK, 1.5f, 0.f, 0.5f); }
