/*
 * Runs the memory game: a bubble shows which roses are red, then the player paints the tree to
 * match. A round goes from reset through the black cover to setup, which draws a pattern, and
 * startThinkingTime, which shows it, counts down and hides it before taps are let in. Each tap
 * paints a rose and is judged half a second later; a finished pattern leads to clearAction and a
 * wrong rose to gameOverAnimation, and both come back to reset until the last stage is solved.
 * stageNumber sets the number of red roses and mistakes lengthens the next look.
 */
#include "MiniGame/SecondGameLayer.h"

#include <algorithm>

#include "Common/Common.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/SoundManager.h"
#include "stage/Action.h"
#include "stage/Random.h"
#include "stage/Widgets.h"

namespace Name = ObjectConstants::ObjectName;
using Sound = SoundManager::fileName;

const std::string SecondGameLayer::LAYER_NAME = "SecondGameLayer.csb";
const std::string SecondGameLayer::NORMAL_ALICE = "alice.png";
const std::string SecondGameLayer::BACK_ALICE = "alice_back.png";
const std::string SecondGameLayer::MESSAGE_JP_MEMORY = "一定要记清楚玫瑰的颜色哦";
const std::string SecondGameLayer::MESSAGE_JP_TAP = "点击玫瑰来进行涂色";
const stage::Color3B SecondGameLayer::RED(255, 55, 55);

namespace {
// The rose colours are the game's state, with no separate list behind them. They are compared
// exactly, so tinting a rose for effect would change the result.
const stage::Color3B WHITE(255, 255, 255);
const stage::Vec2 ALICE_HOME(0, 303);
// Roses higher than this need the ladder.
constexpr float LADDER_HEIGHT = 400.f;
// Think time the easy variant adds.
constexpr float EASY_EXTRA = 4.f;

// Roses come out in tag order, which lets tree and pattern be matched by index. A null parent
// gives an empty list, and a missing tag moves later roses down one place.
std::vector<stage::Widget*> rosesOf(stage::Node* parent) {
    std::vector<stage::Widget*> roses;
    for (int tag = 0; parent && tag < SecondGameLayer::ROSE_NUM; ++tag)
        if (auto* rose = dynamic_cast<stage::Widget*>(parent->getChildByTag(tag))) roses.push_back(rose);
    return roses;
}

void showIf(stage::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
}  // namespace

SecondGameLayer* SecondGameLayer::create() { return stage::makeObject<SecondGameLayer>(); }

// Input may still be blocked without a time limit when the game goes away, as it is after the last
// stage, so the block is lifted here.
SecondGameLayer::~SecondGameLayer() { GameManager::getInstance()->endIgnoringInteractionEvents(); }

bool SecondGameLayer::init() {
    if (!initGame(LAYER_NAME)) return false;
    scrollStep = 0.2f;
    score = child(Name::SCORE);
    me = dynamic_cast<stage::ImageView*>(child(Name::ME));
    rabbit = child(Name::RABBIT);
    patternBubble = child(Name::FUKIDASHI);
    tree = child(Name::TREE);
    message = dynamic_cast<stage::Text*>(child(Name::MESSAGE));
    treeRoses = rosesOf(tree);
    patternRoses = rosesOf(patternBubble);
    for (auto* rose : treeRoses) setupRose(rose);
    // Attract mode: the tree paints itself until the tutorial is over.
    if (tree && !treeRoses.empty())
        tree->runAction(stage::RepeatForever::create(
            stage::Sequence::create(stage::Delay::create(1.2f), stage::Call::create([this] {
                // playing is still false, so paint does not judge these roses; it only whitens the
                // tree once all are red. Alice is home after 0.5 s, well before the next rose at
                // 1.2 s.
                paint(treeRoses[stage::random32() % treeRoses.size()]);
            }))));
    setupButtons();
    scheduleUpdate();
    return true;
}

void SecondGameLayer::update(float) { moveField(); }

void SecondGameLayer::moveField() {
    if (backgrounds.size() != 2) return;
    for (auto* background : backgrounds) background->setPositionX(background->getPositionX() - scrollStep);
    // Index 0 is the picture in front. With two 640-wide pictures side by side, the front one at
    // -640.2 moves behind the other at -0.2, to 639.8, and the swap makes that other one the new
    // front.
    if (backgrounds[0]->getPositionX() < -backgrounds[0]->getContentSize().width) {
        backgrounds[0]->setPositionX(backgrounds[1]->getPositionX() + backgrounds[1]->getContentSize().width);
        std::swap(backgrounds[0], backgrounds[1]);
    }
}

void SecondGameLayer::startFirstRound() {
    // Stops the random painting, which would otherwise run on into the round. A rose painted just
    // before still calls back within 0.5 s, ahead of setup at 1.2 s, and so is not judged.
    if (tree) tree->stopAllActions();
    reset();
}

void SecondGameLayer::reset() {
    // No duration is given: input stays blocked until the cover in startThinkingTime has faded.
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    coverAndSetup();
}

void SecondGameLayer::placeAlice(const stage::Vec2& at, const std::string& picture, bool onLadder) {
    if (!me) return;
    me->loadTexture(picture);
    me->setPosition(at);
    showIf(me->getChildByName(Name::LADDER), onLadder);
}

void SecondGameLayer::setup() {
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    playing = true;
    showIf(title, false);
    placeAlice(ALICE_HOME, NORMAL_ALICE, false);
    auto* label = score ? dynamic_cast<stage::Text*>(score->getChildByName(Name::LABEL)) : nullptr;
    if (label) label->setString(Kest::Common::to_string(stageNumber));
    // Undoes the last round, including the touch that paint turned off on each painted rose.
    for (auto* rose : treeRoses) {
        rose->setColor(WHITE);
        rose->setTouchEnabled(true);
    }
    for (auto* rose : patternRoses) rose->setColor(WHITE);
    // Stage 1 gives 2 red roses, stage 3 gives 6. The cap lets the loop end, since it counts only
    // white roses turned red, and with no pattern roses it is not entered.
    const int wanted = std::min(2 * stageNumber, static_cast<int>(patternRoses.size()));
    for (int red = 0; red < wanted;) {
        auto* rose = patternRoses[stage::random32() % patternRoses.size()];
        // A rose drawn twice is not counted, so the pattern has exactly the wanted number. This
        // relies on the roses having been whitened just above.
        if (rose->getColor() == RED) continue;
        rose->setColor(RED);
        ++red;
    }
    showIf(score, true);
    // setup runs 1.2 s into the cover, so this starts at 2.7 s, just after the cover has gone at
    // 2.5 s.
    runAction(stage::Sequence::create(stage::Delay::create(1.5f), stage::Call::create([this] { startThinkingTime(); })));
}

void SecondGameLayer::startThinkingTime() {
    // The clock starts after this wait, and the cover 5 s later. A first try takes 4 s in the easy
    // variant and 0 s in the hard one; each mistake on the stage adds a second.
    const float wait = static_cast<float>(mistakes) + (hard ? 0.f : EASY_EXTRA);
    if (patternBubble) {
        patternBubble->setVisible(true);
        patternBubble->runAction(stage::Sequence::create(stage::FadeIn::create(1.0f), stage::Call::create([this] {
            setMessage(MESSAGE_JP_MEMORY);
        })));
    }
    auto* clock = rabbit ? rabbit->getChildByName(Name::CLOCK) : nullptr;
    auto* hand = clock ? clock->getChildByName(Name::OBJ) : nullptr;
    auto* sweat = rabbit ? rabbit->getChildByName(Name::SWEAT) : nullptr;
    auto* count = clock ? dynamic_cast<stage::Text*>(clock->getChildByName(Name::LABEL)) : nullptr;
    auto showClock = [this, clock, hand, sweat, count] {
        showIf(clock, true);
        showIf(sweat, true);
        if (hand) hand->runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Show::create()));
        if (rabbit) {
            // One shake lasts 0.2 s, so twenty after the 1 s delay end at 5 s, as the cover
            // begins.
            auto* shake = stage::Sequence::create(stage::RotateTo::create(0.1f, 4), stage::RotateTo::create(0.1f, -4));
            rabbit->runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Repeat::create(shake, 20)));
        }
        if (!clock || !count) return;
        std::vector<stage::Action*> steps;
        // The digits appear 1, 2, 3 and 4 s after the clock, leaving "0" up for a second. The
        // captured pointers stay valid because string literals live as long as the program.
        for (const char* digit : {"3", "2", "1", "0"}) {
            steps.push_back(stage::Delay::create(1.0f));
            steps.push_back(stage::Call::create([count, digit] { count->setString(digit); }));
        }
        clock->runAction(stage::Sequence::create(steps));
    };
    auto cover = [this, clock, hand, sweat, count] {
        if (!black) return;
        black->runAction(stage::Sequence::create(
            stage::FadeIn::create(0.5f), stage::Call::create([this, clock, hand, sweat, count] {
                setMessage(MESSAGE_JP_TAP);
                showIf(clock, false);
                showIf(hand, false);
                showIf(sweat, false);
                if (count) count->setString("");
                if (patternBubble) patternBubble->setOpacity(0);
                if (rabbit) rabbit->setRotation(0);
            }),
            stage::Delay::create(0.5f), stage::FadeOut::create(0.5f),
            stage::Call::create([] { GameManager::getInstance()->endIgnoringInteractionEvents(); })));
    };
    runAction(stage::Sequence::create(stage::Delay::create(wait), stage::Call::create(showClock),
                                      stage::Delay::create(5.0f), stage::Call::create(cover)));
}

void SecondGameLayer::setMessage(const std::string& text) {
    if (!message) return;
    // The old fade loop has to stop first, or two loops would work on the opacity at once.
    message->stopAllActions();
    message->setOpacity(0);
    message->runAction(
        stage::RepeatForever::create(stage::Sequence::create(stage::FadeIn::create(1.0f), stage::FadeOut::create(1.0f))));
    message->setString(text);
    message->setVisible(true);
}

void SecondGameLayer::setupRose(stage::Widget* rose) {
    setWidgetEvent(rose, [this, rose] {
        if (!playing) return;
        // As long as the delay in paint, so one rose is judged before the next can be tapped.
        GameManager::getInstance()->beginIgnoringInteractionEvents(0.5f);
        if (message) {
            message->stopAllActions();
            message->setVisible(false);
        }
        paint(rose);
    });
}

void SecondGameLayer::paint(stage::Widget* rose) {
    SoundManager::getInstance()->soundEffect(Sound::BTN_CUTE, 0.2f, 0.1f);
    // A rose at exactly 400 is still painted from the ground.
    placeAlice(rose->getPosition(), BACK_ALICE, rose->getPositionY() > LADDER_HEIGHT);
    rose->setColor(RED);
    rose->setTouchEnabled(false);
    if (!me) return;
    // Judging waits until Alice has stood at the rose for half a second.
    me->runAction(stage::Sequence::create(stage::Delay::create(0.5f), stage::Call::create([this, rose] {
        placeAlice(ALICE_HOME, NORMAL_ALICE, false);
        if (isAllRed())
            for (auto* each : treeRoses) each->setColor(WHITE);
        if (!playing) return;
        if (isCorrect()) clearAction();
        // The same index means the same rose in both lists. A rose that is white in the pattern
        // ends the round at once, while a right one in an unfinished pattern just waits for the
        // next tap. In a solved pattern the painted rose is red in both lists, so success and
        // failure do not meet.
        const auto at = std::find(treeRoses.begin(), treeRoses.end(), rose) - treeRoses.begin();
        if (at < static_cast<long>(patternRoses.size()) && patternRoses[at]->getColor() == WHITE) gameOverAnimation();
    })));
}

bool SecondGameLayer::isCorrect() const {
    // Lists of different length have no rose-by-rose match, and the check also keeps the index
    // below in range.
    if (treeRoses.size() != patternRoses.size()) return false;
    for (size_t i = 0; i < treeRoses.size(); ++i)
        if (treeRoses[i]->getColor() != patternRoses[i]->getColor()) return false;
    return true;
}

bool SecondGameLayer::isAllRed() const {
    return std::all_of(treeRoses.begin(), treeRoses.end(), [](stage::Widget* rose) { return rose->getColor() == RED; });
}

void SecondGameLayer::clearAction() {
    SoundManager::getInstance()->soundEffect(Sound::CORRECT, 1.0f);
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    // The rabbit's own bubble cheers; the next stage follows it.
    if (auto* bubble = rabbit ? rabbit->getChildByName(Name::FUKIDASHI) : nullptr)
        bubble->runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::FadeIn::create(0.5f),
                                                  stage::Delay::create(2.0f), stage::FadeOut::create(0.5f)));
    // The test runs 4.5 s later, so it sees stageNumber already raised below. After the last stage
    // it fails and no new round starts. The bubble's own sequence is over at 4.0 s.
    runAction(stage::Sequence::create(stage::Delay::create(4.5f), stage::Call::create([this] {
        if (stageNumber <= LAST_STAGE) reset();
    })));
    const int solved = stageNumber++;
    // Extra looking time is earned per stage, so the next one starts without it.
    mistakes = 0;
    if (solved == LAST_STAGE) clearAnimation();
}

void SecondGameLayer::gameOverAnimation() {
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    SoundManager::getInstance()->soundEffect(Sound::INCORRECT, 1.0f);
    // The stage number stays, so the retry has as many red roses in a newly drawn pattern, with
    // one more second to look.
    ++mistakes;
    auto* sweat = rabbit ? rabbit->getChildByName(Name::SWEAT) : nullptr;
    showIf(sweat, true);
    runAction(stage::Sequence::create(stage::Delay::create(2.0f), stage::Call::create([this, sweat] {
        showIf(sweat, false);
        reset();
    })));
}

void SecondGameLayer::clearAnimation() {
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    // close follows 10 s later and completes MEMORY_GAME.
    showClear();
}

void SecondGameLayer::close() { win(ProgressManager::MEMORY_GAME); }
