/*
 * Runs the teapot close-up: sticking in the swords, peeking under the lid and the cut-scene after
 * the last sword. stab() turns the selected item into a slot, fades that sword in and uses up the
 * item. The used items then decide isAllStab(), which starts mouseAction() and, in loadLayer(),
 * settles whether the lid is on and can be tapped. The timed steps run as separate sequences that
 * are kept in order only by their delays, so a change to one time affects the others.
 */
#include "ObjectLayer/RightWall/TeapotLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "stage/Action.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;
using Sound = SoundManager::fileName;

namespace {
using RoomState::setShown;
bool cleared() { return RoomState::done(ProgressManager::CLEAR); }
// Relies on the sword items having consecutive values from SWORD_BLUE on, in slot order: slot 2 is
// SWORD_BLUE + 2. canStab() and stab() count on the same order.
ItemManager::ItemType swordOf(int t) { return static_cast<ItemManager::ItemType>(ItemManager::SWORD_BLUE + t); }
void setOpacityOf(stage::Node* node, uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}
}  // namespace

const std::string TeapotLayer::LAYER_NAME = "TeapotLayer.csb";
const std::string TeapotLayer::MOUSE1 = "mouse_action1.png";
const std::string TeapotLayer::MOUSE2 = "mouse_action2.png";

bool TeapotLayer::canStab() {
    const int selected = ItemManager::getInstance()->getCurrentItemType();
    // With SWORD_NUM at 3 this accepts SWORD_BLUE + 0, + 1 and + 2 and refuses SWORD_BLUE + 3.
    return selected >= ItemManager::SWORD_BLUE && selected < ItemManager::SWORD_BLUE + SWORD_NUM;
}

bool TeapotLayer::isAllStab() {
    // The first unused sword ends the check, so the condition below is not touched before all
    // three are in.
    for (int t = 0; t < SWORD_NUM; ++t)
        if (!ItemManager::getInstance()->getItem(swordOf(t))->isUse()) return false;
    ProgressManager::getInstance()->complateCondition(ProgressManager::TEAPOT_SWORDS);
    return true;
}

TeapotLayer* TeapotLayer::create() { return stage::makeObject<TeapotLayer>(); }

bool TeapotLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    auto* front = points.at(0);
    mouse = findWidget(Name::MOUSE);
    lid = findWidget(Name::LID);
    open = findWidget(Name::OPEN);
    obj = findWidget(Name::OBJ);
    rabbit = findWidget(Name::RABBIT);
    bonus = findWidget(Name::BONUS);
    setBonusGameItem(BonusListLayer::TEAPOT, bonus);
    // Seen only during the peek.
    setShown(bonus, false);
    // By slot, so that a sword missing from the layout shifts no other.
    for (int t = 0; t < SWORD_NUM; ++t) swords.push_back(dynamic_cast<stage::Widget*>(front->getChildByTag(t)));
    if (obj) setWidgetEvent(obj, [this] { stab(); });
    if (open) setWidgetEvent(open, [this] { openLid(); });
    loadLayer();
    show();
    return true;
}

void TeapotLayer::stab() {
    if (!canStab()) return;
    const auto selected = ItemManager::getInstance()->getCurrentItemType();
    // canStab() has already limited the item, so the difference is 0 to 2 and the cast cannot
    // wrap. SWORD_BLUE + 1, for example, gives slot 1.
    const size_t slot = static_cast<size_t>(selected - ItemManager::SWORD_BLUE);
    // A sword without a picture in the layout is still used up and still counts; only its fade is
    // left out.
    if (slot < swords.size() && swords[slot]) swords[slot]->runAction(stage::FadeIn::create(1.0f));
    SoundManager::getInstance()->soundEffect(Sound::DHUKUSHI, 0.7f);
    GameManager::getInstance()->beginIgnoringInteractionEvents(1.0f);
    // Must come before isAllStab(), which asks for used items: with the third sword not yet
    // removed it would answer false and the cut-scene would not start.
    ItemManager::getInstance()->removeItem(selected);
    if (isAllStab()) mouseAction();
}

void TeapotLayer::loadLayer() {
    for (size_t t = 0; t < swords.size(); ++t)
        setOpacityOf(swords[t], ItemManager::getInstance()->getItem(swordOf(static_cast<int>(t)))->isUse() ? 255 : 0);
    const bool done = cleared();
    setShown(rabbit, !done);
    // With the mouse gone from the pot there is nothing to peek at until the
    // clear brings the lid and the bonus piece back.
    // Each look at the swords saves 2019 again.
    setShown(lid, !isAllStab() || done);
    // The tap area follows the same rule as the lid. openLid() depends on this, because it puts
    // the lid back after a peek, which would close a pot that has to stay open.
    if (open) open->setTouchEnabled(!isAllStab() || done);
}

void TeapotLayer::openLid() {
    if (!open) return;
    // Stays off for 1.5 seconds, half a second longer than the peek, so a second peek cannot start
    // while the closing step of the first is still waiting.
    open->setTouchEnabled(false);
    open->setOpacity(255);
    const bool done = cleared();
    setShown(mouse, !done);
    // The bonus piece needs the clear and the mouse needs its absence, so the two are never seen
    // together. Once BONUS_4 has been taken, a peek after the clear shows an empty pot.
    setShown(bonus, done && !RoomState::got(ItemManager::BONUS_4));
    setShown(lid, false);
    SoundManager::getInstance()->soundEffect(Sound::DOOR_CLOSE_LIGHT, 0.8f);
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] {
        open->setOpacity(0);
        setShown(mouse, false);
        setShown(bonus, false);
        setShown(lid, true);
        SoundManager::getInstance()->soundEffect(Sound::DOOR_CLOSE_LIGHT, 0.8f);
    })));
    runAction(stage::Sequence::create(stage::Delay::create(1.5f),
                                      stage::Call::create([this] { open->setTouchEnabled(true); })));
}

void TeapotLayer::mouseAction() {
    // Covers the whole scene: the last fade starts at 12 seconds and takes one more.
    GameManager::getInstance()->createTouchBlockLayer(13.0f);
    auto* front = points.at(0);
    auto* picture1 = findWidget(Name::ACTION_ + "1");
    auto* picture2 = findWidget(Name::ACTION_ + "2");
    auto* jumper = dynamic_cast<stage::ImageView*>(findWidget(Name::ACTION_));
    auto* tagged = dynamic_cast<stage::ImageView*>(front->getChildByTag(-1));

    // 1 s to 3 s: the first picture comes in, then the pot shakes until 5.1 s.
    if (picture1) {
        picture1->runAction(stage::Sequence::create(
            stage::Delay::create(1.0f), stage::FadeIn::create(1.0f), stage::Delay::create(1.0f),
            stage::Call::create([front] {
                // One wobble takes 0.2 seconds, so ten take 2. The last one leaves the pot turned
                // by 1.0, which is why a final turn back to 0 follows.
                auto* wobble =
                    stage::Sequence::create(stage::RotateTo::create(0.1f, -1.0f), stage::RotateTo::create(0.1f, 1.0f));
                front->runAction(
                    stage::Sequence::create(stage::Repeat::create(wobble, 10), stage::RotateTo::create(0.1f, 0.0f)));
            })));
    }
    // 6 s: the lid gives way and the mouse is out.
    runAction(stage::Sequence::create(stage::Delay::create(6.0f), stage::Call::create([this, picture2, jumper, tagged] {
        // Hidden altogether, not just see-through as at rest, so the lifted lid goes together with
        // the closed one.
        setShown(open, false);
        setShown(lid, false);
        setShown(mouse, false);
        setOpacityOf(picture2, 255);
        setOpacityOf(jumper, 255);
        setOpacityOf(tagged, 255);
        SoundManager::getInstance()->soundEffect(Sound::DOOR_CLOSE_LIGHT, 1.0f);
    })));
    // 7 s: it jumps off the top of the view, spinning, and lands in the cup.
    runAction(stage::Sequence::create(stage::Delay::create(7.0f), stage::Call::create([jumper] {
        if (jumper) {
            // Turn and move run side by side for 3 seconds, so the flight ends at 10 seconds, two
            // before the pictures start to fade.
            jumper->runAction(stage::Spawn::create(stage::RotateTo::create(3.0f, 800.0f),
                                                   stage::MoveTo::create(3.0f, stage::Vec2(320, 1000))));
            // Twenty changes at 0.1 seconds each: the mouse switches pictures for the first 2 of
            // its 3 seconds in the air.
            jumper->runAction(stage::Repeat::create(
                stage::Sequence::create(stage::Delay::create(0.1f), stage::Call::create([jumper] {
                                            // A file name other than MOUSE1 leads to MOUSE1, so
                                            // the switching falls into step whatever picture the
                                            // layout began with.
                                            jumper->loadTexture(jumper->getFileName() == MOUSE1 ? MOUSE2 : MOUSE1);
                                        })),
                20));
        }
        SoundManager::getInstance()->soundEffect(Sound::JUMP, 1.0f);
        SoundManager::getInstance()->soundEffect(Sound::WATER_DROP, 1.0f, 3.0f);
    })));
    // 12 s: the pictures go; the mouse stays where it flew.
    runAction(stage::Sequence::create(stage::Delay::create(12.0f), stage::Call::create([picture1, picture2, tagged] {
        // The casts give the list a single element type, as it mixes Widget and ImageView
        // pointers.
        for (stage::Node* picture : {static_cast<stage::Node*>(picture1), static_cast<stage::Node*>(picture2),
                                     static_cast<stage::Node*>(tagged)})
            if (picture) picture->runAction(stage::FadeOut::create(1.0f));
    })));
}
