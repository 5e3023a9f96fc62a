/*
 * Turns the hands of four clocks each frame and carries their rotations from one view to the next.
 * On entry the hands are found and set from the static `rotateArray`, and only then does the
 * per-frame turning start; on closing they are written back before the base class begins its own
 * close. The static helpers work on any `Hands` list, so another view can run the same clocks with
 * them.
 */
#include "ObjectLayer/BackWall/ClocksLayer.h"

#include "Constants/ObjectConstants.h"

namespace Name = ObjectConstants::ObjectName;

const std::string ClocksLayer::LAYER_NAME = "ClocksLayer.csb";
std::vector<std::vector<float>> ClocksLayer::rotateArray(CLOCK_NUM, std::vector<float>(NEEDLE_NUM, 0.f));

ClocksLayer* ClocksLayer::create() { return stage::makeObject<ClocksLayer>(); }

bool ClocksLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    hands = findHands(points.at(0));
    showHands(hands);
    setBonusGameItem(BonusListLayer::CLOCKS, findWidget(Name::BONUS));
    loadLayer();
    show();
    scheduleUpdate();
    return true;
}

void ClocksLayer::update(float) { turnHands(hands); }

void ClocksLayer::close(std::function<void()> fn) {
    // The view below runs on from here; these keep turning through the fade
    // at the same rate, so the two stay together until this one is popped.
    storeHands(hands);
    ObjectLayer::close(std::move(fn));
}

// A missing clock or hand still takes its place as null: the position in the list picks both the
// row in `rotateArray` and the speed, so leaving one out would shift the clocks after it.
ClocksLayer::Hands ClocksLayer::findHands(stage::Node* parent) {
    Hands found;
    for (int i = 0; i < CLOCK_NUM; ++i) {
        auto* clock = parent ? parent->getChildByTag(i) : nullptr;
        found.emplace_back(clock ? clock->getChildByName(Name::LONG) : nullptr,
                           clock ? clock->getChildByName(Name::SHORT) : nullptr);
    }
    return found;
}

void ClocksLayer::showHands(const Hands& hands) {
    for (size_t i = 0; i < hands.size() && i < rotateArray.size(); ++i) {
        if (hands[i].first) hands[i].first->setRotation(rotateArray[i][0]);
        if (hands[i].second) hands[i].second->setRotation(rotateArray[i][1]);
    }
}

// A missing hand leaves its stored rotation as it was.
void ClocksLayer::storeHands(const Hands& hands) {
    for (size_t i = 0; i < hands.size() && i < rotateArray.size(); ++i) {
        if (hands[i].first) rotateArray[i][0] = hands[i].first->getRotation();
        if (hands[i].second) rotateArray[i][1] = hands[i].second->getRotation();
    }
}

void ClocksLayer::turnHands(const Hands& hands) {
    for (size_t i = 0; i < hands.size(); ++i) {
        const double j = static_cast<double>(i + 1);
        // Long hands turn 0.4, 3.2, 10.8 and 25.6 degrees a frame for clocks 1 to 4; the fourth
        // clock's short hand turns about 2.13.
        const float speed = static_cast<float>(j * j * j * 0.4);
        if (hands[i].first) hands[i].first->setRotation(hands[i].first->getRotation() + speed);
        if (hands[i].second) hands[i].second->setRotation(hands[i].second->getRotation() + speed / 12.f);
    }
}
