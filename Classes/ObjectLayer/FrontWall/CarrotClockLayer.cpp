/*
 * Plays the clue as timed visibility changes on the carrots found in the layout. `downCarrots`
 * queues a cycle's drops at once as delayed actions, the last of them calls `reset`, and a
 * repeating action starts the next cycle. `elapsed`, counted in drops rather than frames, tells
 * when the cycle is complete.
 */
#include "ObjectLayer/FrontWall/CarrotClockLayer.h"

#include "Manager/SoundManager.h"
#include "stage/Action.h"

const std::string CarrotClockLayer::LAYER_NAME = "CarrotClockLayer.csb";
const std::vector<int> CarrotClockLayer::ORDER = {1, 3, 0, 2};

CarrotClockLayer* CarrotClockLayer::create() { return stage::makeObject<CarrotClockLayer>(); }

bool CarrotClockLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    for (int tag = 0; tag < CARROT_NUM; ++tag) carrots.push_back(points.at(0)->getChildByTag(tag));
    downCarrots();
    // The repeat waits CYCLE before its first call, hence the direct call above it. Drops fall at
    // 1, 2, 3 and 4 seconds and the return at 5, half a second before the next cycle is queued.
    runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::Delay::create(CYCLE), stage::Call::create([this] { downCarrots(); }))));
    loadLayer();
    show();
    return true;
}

void CarrotClockLayer::downCarrots() {
    for (int i = 0; i < CARROT_NUM; ++i) {
        auto* carrot = carrots[ORDER[i]];
        runAction(stage::Sequence::create(stage::Delay::create(i + 1.0f), stage::Call::create([this, carrot] {
            if (carrot) carrot->setVisible(false);
            // `elapsed` counts the drops of this cycle; a close sets it far
            // below, so a cycle cut short by leaving rings no bell.
            elapsed += 1;
            if (elapsed == CARROT_NUM) reset();
        })));
    }
}

void CarrotClockLayer::reset() {
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] {
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::CLOCK_BELL, 1.0f);
        for (auto* carrot : carrots)
            if (carrot) carrot->setVisible(true);
        elapsed = 0;
    })));
}
