/*
 * Checks the order in which the carrots are pushed down. Each push stores the carrot's tag in the
 * next slot of pushed, with elapsed serving as the push count. The right order closes the layer; a
 * full but wrong one goes to reset, which clears the list and raises the carrots.
 */
#include "ObjectLayer/BackWall/CarrotInputLayer.h"

#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "ObjectLayer/BackWall/ClockInputLayer.h"
#include "stage/Action.h"

const std::string CarrotInputLayer::LAYER_NAME = "CarrotInputLayer.csb";
// Tags in push order: carrot 1 first, then 3, 0 and 2. Since reset fills the list with 0, an order
// ending in 0 would match after three pushes.
const std::vector<int> CarrotInputLayer::CORRECT_ORDER_ARRAY = {1, 3, 0, 2};

CarrotInputLayer* CarrotInputLayer::create() { return stage::makeObject<CarrotInputLayer>(); }

bool CarrotInputLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    for (int tag = 0; tag < CARROT_NUM; ++tag) {
        auto* carrot = dynamic_cast<stage::Widget*>(points.at(0)->getChildByTag(tag));
        if (!carrot) continue;
        carrots.push_back(carrot);
        setupCarrot(carrot);
    }
    loadLayer();
    open(stage::Vec2(320, 200));
    return true;
}

void CarrotInputLayer::setupCarrot(stage::Widget* carrot) {
    setWidgetEvent(carrot, [this, carrot] {
        const int count = static_cast<int>(elapsed);
        // The close sets the count far below 0: a tap in the fade-out counts
        // for nothing.
        if (count < 0 || count >= CARROT_NUM) return;
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::VANITY_BTN, 1.0f);
        GameManager::getInstance()->beginIgnoringInteractionEvents(0.2f);
        // Keeps a carrot from being pushed twice, and is also the mark that isAllDown reads.
        carrot->setTouchEnabled(false);
        carrot->runAction(stage::MoveBy::create(0.2f, stage::Vec2(0, -80)));
        pushed[count] = carrot->getTag();
        elapsed = count + 1;
        // Tested before isAllDown, because after the fourth push all carrots are down for a right
        // order too.
        if (pushed == CORRECT_ORDER_ARRAY)
            close();
        else if (isAllDown())
            reset();
    });
}

bool CarrotInputLayer::isAllDown() const {
    for (auto* carrot : carrots)
        if (carrot->isTouchEnabled()) return false;
    return true;
}

void CarrotInputLayer::reset() {
    elapsed = 0;
    pushed.assign(CARROT_NUM, 0);
    // Outlasts the last push's short ignore: nothing is pushed while the
    // carrots come back up.
    GameManager::getInstance()->createTouchBlockLayer(1.2f);
    // The wait lets the last carrot finish its 0.2 s drop; the rise then ends at 0.7 s, within the
    // 1.2 s block.
    runAction(stage::Sequence::create(stage::Delay::create(0.5f), stage::Call::create([this] {
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::INCORRECT, 1.0f);
        for (auto* carrot : carrots) {
            carrot->setTouchEnabled(true);
            // Moves to a fixed height instead of by a distance, so repeated resets cannot make the
            // carrots drift.
            carrot->runAction(stage::MoveTo::create(0.2f, stage::Vec2(carrot->getPositionX(), UP_HEIGHT)));
        }
    })));
}

// CARROT_ORDER is the condition that CarrotBoxLayer::loadLayer tests before it unlocks the box.
void CarrotInputLayer::close() { leavingSolve(ProgressManager::CARROT_ORDER, 2.8f, 0.5f, 1.5f); }
