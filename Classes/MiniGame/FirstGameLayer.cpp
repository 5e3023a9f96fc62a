/*
 * Runs a falling game in two halves that share the score label and Alice's scale. During the fall
 * update() scrolls the walls, throws cakes up and counts frames, tilting steers Alice, and
 * contacts add to the score. After the landing frame the floor rises, setupField() stops update(),
 * and touch() feeds the caught cakes to her one by one, making her smaller. When the last is spent
 * runPlayer() sends her to the door, where her scale decides between clearAnimation() and
 * gameOverAnimation(), which leads back to setup() for another fall.
 */
#include "MiniGame/FirstGameLayer.h"

#include <algorithm>

#include "Common/Common.h"
#include "Constants/Constants.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/SoundManager.h"
#include "stage/Action.h"
#include "stage/Engine.h"
#include "stage/Event.h"
#include "stage/Node.h"
#include "stage/Physics.h"
#include "stage/Random.h"
#include "stage/Widgets.h"

namespace Name = ObjectConstants::ObjectName;
using Sound = SoundManager::fileName;

const std::string FirstGameLayer::LAYER_NAME = "FirstGameLayer.csb";
const std::string FirstGameLayer::UMBRELLA_ALICE = "alice_umbrella_1.png";
const std::string FirstGameLayer::UMBRELLA_ALICE2 = "alice_umbrella_2.png";
const std::string FirstGameLayer::STAND_ALICE = "alice_2.png";
const std::string FirstGameLayer::RUN_ALICE = "alice_1.png";
const std::string FirstGameLayer::DOWN_ALICE = "alice_down.png";
const std::string FirstGameLayer::CAKE = "cake.png";
// setObject draws from this list until it finds a picture the other decoration does not show, so
// at least two different names are needed or that loop would not end.
const std::vector<std::string> FirstGameLayer::TEXTURES = {"chair.png", "clock.png", "trump_1.png", "trump_2.png"};
// changeColor draws until the colour differs from the present one, so this list too needs two
// different entries. The last one is also the colour the walls turn to when the floor appears.
const std::vector<stage::Color3B> FirstGameLayer::COLORS = {{201, 95, 106}, {204, 186, 72}, {102, 172, 120},
                                                            {79, 139, 151}, {93, 87, 145},  {177, 80, 118}};

namespace {
// Steering: points per g and reading, and the tilt below which Alice keeps
// her lean.
constexpr float STEER = 30.f;
constexpr float LEAN_THRESHOLD = 0.08f;
constexpr float MIN_X = 40.f;
constexpr float MAX_X = 600.f;
const stage::Vec2 FALL_POSITION(320, 540);
const stage::Vec2 FALL_ANCHOR(0.57f, 1.f);
// The floor waits this far below the screen until the landing.
constexpr float FLOOR_DROP = 300.f;
// A fed cake makes Alice this much smaller (half as much in the hard variant).
constexpr float SHRINK = 0.01f;
// Scales are sums of float steps: 0.45 less five cakes must still count as 0.4.
constexpr float SCALE_EPSILON = 1e-4f;
// Stand-in size of a cake whose picture is not in the package.
constexpr float CAKE_SIZE = 60.f;

uint32_t r() { return stage::random32(); }

// Moves one unit and stops on the target, so it cannot overshoot or wrap: from 201 to 204 takes
// three frames.
uint8_t stepTowards(uint8_t from, uint8_t to) {
    if (from < to) return static_cast<uint8_t>(from + 1);
    if (from > to) return static_cast<uint8_t>(from - 1);
    return from;
}
}  // namespace

FirstGameLayer* FirstGameLayer::create() { return stage::makeObject<FirstGameLayer>(); }

bool FirstGameLayer::init() {
    if (!initGame(LAYER_NAME)) return false;
    // Points per frame: 7.5, or 12.75 in the hard variant. The decorations and the rising floor
    // are driven by the same value.
    speed = (hard ? 8.5f : 5.f) * 1.5f;
    floor = child(Name::FLOOR);
    score = child(Name::SCORE);
    me = dynamic_cast<stage::ImageView*>(child(Name::ME));
    front = dynamic_cast<stage::ImageView*>(child(Name::FRONT));
    back = dynamic_cast<stage::ImageView*>(child(Name::BACK));
    // The door is looked up under the floor, so it rises into view with it. A layout part that is
    // not found stays null, and later code checks for that before use.
    door = floor ? dynamic_cast<stage::Widget*>(floor->getChildByName(Name::DOOR)) : nullptr;
    obj = child(Name::OBJ);
    message = dynamic_cast<stage::Text*>(child(Name::MESSAGE));
    setupButtons();
    if (me) setupObejct(me, Category::ME, Collision::ME, Contact::ME);
    // The fall scrolls behind the title and the tutorial already.
    scheduleUpdate();
    // The engine always delivers readings; there is no sensor to switch on.
    auto* listener = stage::AccelerationListener::create([this](const stage::Acceleration& a) { onAcceleration(a); });
    stage::Engine::get().getEventDispatcher().addAccelerationListener(listener, this);
    flapUmbrella();
    if (!backgrounds.empty()) targetColor = backgrounds.front()->getColor();
    return true;
}

void FirstGameLayer::setAlice(const std::string& picture) {
    if (me) me->loadTexture(picture);
}

// The picture's file name serves as the state: the first umbrella picture gives way to the second,
// and whatever else is shown gives way to the first. It repeats until stopAllActions, which the
// landing calls, so a new fall has to start it again.
void FirstGameLayer::flapUmbrella() {
    if (!me) return;
    me->runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::Delay::create(0.3f), stage::Call::create([this] {
            setAlice(me->getFileName() == UMBRELLA_ALICE ? UMBRELLA_ALICE2 : UMBRELLA_ALICE);
        }))));
}

void FirstGameLayer::setupObejct(stage::Node* node, int category, int collision, int contact) {
    // The radius is half the width, so the node needs its content size before it comes here.
    auto* body = stage::PhysicsBody::createCircle(node->getContentSize().width / 2, stage::PhysicsMaterial(10, 0.5f, 10));
    body->setDynamic(true);
    body->setMass(50);
    body->setCategoryBitmask(static_cast<uint32_t>(category));
    body->setCollisionBitmask(static_cast<uint32_t>(collision));
    body->setContactTestBitmask(static_cast<uint32_t>(contact));
    node->setPhysicsBody(body);
}

void FirstGameLayer::startFirstRound() {
    GameManager::getInstance()->beginIgnoringInteractionEvents(2.0f);
    coverAndSetup();
}

// Starts a fall, the first as well as one after a failed run, so whatever the landing, the feeding
// or the tumble changed is put back here, apart from Alice's scale.
void FirstGameLayer::setup() {
    frameCount = 0;
    falling = true;
    if (title) title->setVisible(false);
    if (me) {
        // The scale is kept: what failed attempts took off stays off.
        setAlice(UMBRELLA_ALICE);
        me->setPosition(FALL_POSITION);
        me->setAnchorPoint(FALL_ANCHOR);
        me->setRotation(0);
    }
    if (floor) {
        floor->setVisible(false);
        // Hidden 300 below; the landing frame lowers it by another 300, so the rise begins at
        // -600.
        floor->setPositionY(-FLOOR_DROP);
    }
    if (score) score->setVisible(true);
    for (auto* decoration : {front, back})
        if (decoration) decoration->setOpacity(255);
    if (backgrounds.size() == 2) {
        backgrounds[0]->setPositionY(0);
        backgrounds[1]->setPositionY(-736);
    }
    // Also lifts the open-ended ignoring that runPlayer began before a failed run.
    GameManager::getInstance()->endIgnoringInteractionEvents();
    // Needed after a landing, because setupField unscheduled the update.
    scheduleUpdate();
    // setScore adds to what the label shows, so the way to zero is to add the negative: 3 and -3
    // give 0.
    setScore(-getScore());
}

// The label's text is the score itself; no other counter is kept. Without the label getScore stays
// 0, so the floor does not appear and no cake can be fed.
void FirstGameLayer::setScore(int delta) {
    auto* label = score ? dynamic_cast<stage::Text*>(score->getChildByName(Name::LABEL)) : nullptr;
    if (label) label->setString(Kest::Common::to_string(Kest::Common::stoi(label->getString()) + delta));
}

int FirstGameLayer::getScore() const {
    auto* label = score ? dynamic_cast<stage::Text*>(score->getChildByName(Name::LABEL)) : nullptr;
    return label ? Kest::Common::stoi(label->getString()) : 0;
}

void FirstGameLayer::update(float) {
    moveField();
    // Tested before the count goes up, so a new target colour is drawn at 0, 300, 600 and so on,
    // and the first frame of a fall has one.
    if (frameCount % 300 == 0) changeColor();
    for (auto* background : backgrounds) {
        const auto c = background->getColor();
        background->setColor(stage::Color3B(stepTowards(c.r, targetColor.r), stepTowards(c.g, targetColor.g),
                                            stepTowards(c.b, targetColor.b)));
    }
    ++frameCount;
    // About one cake in 50 frames, and none from the landing frame on.
    if (r() % 50 == 0 && frameCount < LANDING_FRAME) createCake();
    if (!floor) return;
    // Happens in a single frame, and needs a cake already caught.
    if (frameCount == LANDING_FRAME && falling && !floor->isVisible() && getScore() >= 1) {
        floor->setPositionY(floor->getPositionY() - FLOOR_DROP);
        floor->setVisible(true);
        targetColor = COLORS.back();
    }
    // A cake caught after the landing frame, with none before it, finds no
    // floor shown: that fall never lands, as one without any cake.
    if (frameCount > LANDING_FRAME && falling && floor->isVisible() && getScore() >= 1) {
        // From -600 at 7.5 a frame the floor needs 80 frames to reach 0, where the landing begins.
        floor->setPositionY(floor->getPositionY() + speed);
        if (floor->getPositionY() >= 0) setupField();
    }
}

void FirstGameLayer::moveField() {
    if (backgrounds.size() == 2) {
        for (auto* background : backgrounds) background->setPositionY(background->getPositionY() + speed);
        // Both walls have moved by now, so the one that left at the top is put exactly one height
        // below the other and no gap opens. The swap keeps the upper wall at index 0, which this
        // test relies on.
        if (backgrounds[0]->getPositionY() > backgrounds[0]->getContentSize().height) {
            backgrounds[0]->setPositionY(backgrounds[1]->getPositionY() - backgrounds[1]->getContentSize().height);
            std::swap(backgrounds[0], backgrounds[1]);
        }
    }
    if (!front || !back) return;
    back->setPositionY(back->getPositionY() + speed * 1.2f);
    front->setPositionY(front->getPositionY() + speed * 2.f);
    // Sends back the higher of the two; if both are past 900, the other follows in the next frame.
    if (front->getPositionY() > 900 || back->getPositionY() > 900)
        setObject(front->getPositionY() > back->getPositionY() ? front : back);
}

void FirstGameLayer::setObject(stage::ImageView* decoration) {
    auto* other = decoration == front ? back : front;
    // Ends the previous rotation, which would otherwise add to the new one.
    decoration->stopAllActions();
    decoration->setPositionY(-150);
    decoration->setPositionX(60.f + static_cast<float>(r() % 520));
    decoration->setRotation(static_cast<float>(r() % 360));
    decoration->runAction(stage::RotateBy::create(15.f, 360.f + static_cast<float>(r() % 360)));
    std::string picture;
    do {
        picture = TEXTURES[r() % TEXTURES.size()];
    } while (picture == other->getFileName());
    decoration->loadTexture(picture);
}

void FirstGameLayer::changeColor() {
    if (backgrounds.empty()) return;
    // Compared with the colour now on the walls, not with the old target, so the new target always
    // brings a visible change.
    const auto current = backgrounds.front()->getColor();
    do {
        targetColor = COLORS[r() % COLORS.size()];
    } while (targetColor == current);
}

void FirstGameLayer::createCake() {
    if (!obj) return;
    auto* cake = stage::ImageView::create(CAKE);
    // A missing picture has no size, and the physics circle made from it below would have no
    // radius.
    if (cake->getContentSize() == stage::Size()) cake->setContentSize(stage::Size(CAKE_SIZE, CAKE_SIZE));
    cake->setScale(0.7f);
    // The start is below the screen, with x from 40 to 599.
    cake->setPosition(stage::Vec2(40.f + static_cast<float>(r() % 560), -100));
    cake->setRotation(static_cast<float>(r() % 360));
    cake->runAction(stage::RotateBy::create(15.f, 360.f + static_cast<float>(r() % 360)));
    cake->setOpacity(255);
    cake->setName(Name::CAKE);
    // One cake in three comes straight at Alice.
    if (r() % 3 == 0 && me) cake->setPositionX(me->getPositionX());
    // The time is fixed at 3.1 seconds and the height varies from 1000 to 1999, so cakes differ in
    // speed: from -100 that is about 355 to 677 points a second. The target takes the cake's own
    // x, which must be final by now for it to rise straight.
    const float top = 1000.f + static_cast<float>(r() % 1000);
    cake->runAction(stage::Sequence::create(stage::MoveTo::create(3.1f, stage::Vec2(cake->getPositionX(), top)),
                                            stage::RemoveSelf::create()));
    setupObejct(cake, Category::CAKE, Collision::CAKE, Contact::CAKE);
    obj->addChild(cake);
}

void FirstGameLayer::onAcceleration(const stage::Acceleration& acceleration) {
    if (!me) return;
    const float a = static_cast<float>(acceleration.x);
    // Tilt counts only while update() runs, so it cannot push Alice or tip her over during the
    // landing, the feeding or the run. A reading of 0.5 moves her 15 points.
    if (isUpdateScheduled()) {
        me->setPositionX(me->getPositionX() + a * STEER);
        if (a > LEAN_THRESHOLD || a < -LEAN_THRESHOLD) me->setRotation(a < 0 ? -15.f : 15.f);
    }
    me->setPositionX(std::clamp(me->getPositionX(), MIN_X, MAX_X));
}

bool FirstGameLayer::onContactBegin(stage::PhysicsContact& contact) {
    if (!falling) return true;
    auto* first = contact.getBodyA()->getNode();
    // The cake may be either body of the pair: the first is taken if it bears the cake's name,
    // otherwise the second.
    auto* cake = first && first->getName() == Name::CAKE ? first : contact.getBodyB()->getNode();
    if (!cake) return true;
    cake->runAction(stage::FadeOut::create(0.2f));
    // The fading cake stays in the scene until its own move ends; without a category it no longer
    // matches any mask, so it is not counted twice.
    if (auto* body = cake->getPhysicsBody()) body->setCategoryBitmask(0);
    setScore(1);
    SoundManager::getInstance()->soundEffect(Sound::ITEM_GET2, 1.0f);
    return true;
}

void FirstGameLayer::setupField() {
    // Stops the scrolling, the throwing of cakes and the steering together.
    unscheduleUpdate();
    GameManager::getInstance()->beginIgnoringInteractionEvents(2.0f);
    if (me) {
        // From here Alice is placed by her feet, so 210 is the height she stands at; during the
        // fall she hung from the top of her picture.
        me->setAnchorPoint(stage::Vec2(0.5f, 0));
        me->runAction(stage::Sequence::create(stage::MoveTo::create(1.0f, stage::Vec2(200, 210)), stage::Call::create([this] {
            setAlice(STAND_ALICE);
            me->setRotation(0);
            // Ends the umbrella flapping, which would otherwise replace the standing picture after
            // at most 0.3 seconds.
            me->stopAllActions();
            if (!message) return;
            message->setVisible(true);
            message->runAction(stage::RepeatForever::create(
                stage::Sequence::create(stage::FadeIn::create(0.5f), stage::FadeOut::create(0.5f))));
        })));
    }
    for (auto* decoration : {front, back})
        if (decoration) decoration->runAction(stage::FadeOut::create(0.5f));
}

void FirstGameLayer::touch(const stage::Vec2&) {
    // Taps count once the floor has fully risen and while cakes are left.
    if (!floor || !floor->isVisible() || floor->getPositionY() < 0 || getScore() < 1 || !me) return;
    // Taken off at the tap and not when the cake arrives, so quick taps cannot feed more cakes
    // than were caught.
    setScore(-1);
    if (message) {
        message->stopAllActions();
        message->setVisible(false);
    }
    auto* cake = stage::ImageView::create(CAKE);
    // Zero masks keep this cake from colliding with anything on its way or counting as caught.
    setupObejct(cake, 0, 0, 0);
    cake->setPosition(score ? score->getPosition() : stage::Vec2());
    cake->setScale(0.5f);
    cake->setRotation(static_cast<float>(r() % 360));
    addChild(cake);
    // The height above her feet follows her scale: at 0.45 it is 72 points.
    const stage::Vec2 mouth(me->getPositionX() + 10, me->getPositionY() + me->getScale() * 160);
    cake->runAction(stage::Sequence::create(stage::MoveTo::create(1.0f, mouth), stage::FadeOut::create(0.1f),
                                            stage::Call::create([this] {
                                                // Runs about 1.1 seconds after the tap, when the
                                                // cake has arrived and faded.
                                                me->setScale(me->getScale() - (hard ? SHRINK / 2 : SHRINK));
                                                SoundManager::getInstance()->soundEffect(Sound::BTN_CUTE, 0.2f);
                                            }),
                                            stage::RemoveSelf::create()));
    // The last cake is still on its way here; runPlayer's two-second delay lets it shrink Alice
    // before she sets off.
    if (getScore() == 0) runPlayer();
}

void FirstGameLayer::runPlayer() {
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    if (!me) return;
    // Ten changes of 0.2 seconds last as long as the two-second walk, and an even number of them
    // ends on the standing picture she began with.
    auto* steps = stage::Repeat::create(stage::Sequence::create(stage::Delay::create(0.2f), stage::Call::create([this] {
                                            setAlice(me->getFileName() == STAND_ALICE ? RUN_ALICE : STAND_ALICE);
                                        })),
                                        10);
    // Without a door she steps on the spot, and the result is still decided by her scale.
    const stage::Vec2 target = door ? door->getPosition() : me->getPosition();
    me->runAction(stage::Sequence::create(
        stage::Delay::create(2.0f), stage::Spawn::create(steps, stage::MoveTo::create(2.0f, target)),
        stage::Call::create([this] {
            // Read at the end of the walk, about four seconds after the last tap, when the
            // shrinking of all the cakes has been applied.
            if (me->getScale() <= DOOR_SCALE + SCALE_EPSILON)
                clearAnimation();
            else
                gameOverAnimation();
        })));
}

void FirstGameLayer::clearAnimation() {
    GameManager::getInstance()->beginIgnoringInteractionEvents(10.2f);
    if (score) score->setVisible(false);
    // She drifts 30 points on while fading, so she seems to pass through the door.
    if (me) me->runAction(stage::Spawn::create(stage::FadeOut::create(2.0f), stage::MoveBy::create(2.0f, stage::Vec2(30, 0))));
    showClear();
}

void FirstGameLayer::showParticle(const stage::Vec2& at) {
    SoundManager::getInstance()->soundEffect(Sound::COLLISION, 0.7f);
    // The sound starts at once and the stars a tenth of a second later; they remove themselves
    // after two seconds.
    runAction(stage::Sequence::create(stage::Delay::create(0.1f), stage::Call::create([this, at] {
        auto* stars = stage::ParticleSystem::create(Constants::Particle::STAR);
        if (!stars) return;
        stars->reset();
        stars->setPosition(at);
        stars->setScale(0.5f);
        addChild(stars, 100);
        stars->runAction(stage::Sequence::create(stage::Delay::create(2.0f), stage::RemoveSelf::create()));
    })));
}

void FirstGameLayer::gameOverAnimation() {
    if (door) showParticle(stage::Vec2(door->getPositionX(), door->getPositionY() + 100));
    if (!me) return;
    setAlice(DOWN_ALICE);
    // Up and down again in one second, ending 200 points to the left at the same height, while she
    // turns onto her side.
    auto* tumble = stage::Sequence::create(stage::MoveBy::create(0.5f, stage::Vec2(-100, 100)),
                                           stage::MoveBy::create(0.5f, stage::Vec2(-100, -100)));
    me->runAction(stage::Sequence::create(
        stage::Spawn::create(tumble, stage::RotateTo::create(1.0f, -90)), stage::Delay::create(2.0f),
        stage::Call::create([this] {
            if (black)
                black->runAction(stage::Sequence::create(stage::FadeIn::create(0.5f), stage::Delay::create(0.5f),
                                                         stage::FadeOut::create(0.5f)));
            // The cover is fully black from 0.5 to 1.0 seconds, so the reset at 0.8 happens
            // unseen.
            runAction(stage::Sequence::create(stage::Delay::create(0.8f), stage::Call::create([this] {
                flapUmbrella();
                setup();
            })));
        })));
}

// Winning is reported under this game's own progress condition.
void FirstGameLayer::close() { win(ProgressManager::FALLING_GAME); }
