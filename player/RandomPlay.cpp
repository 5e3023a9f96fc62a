/*
 * Plays random input against the running game and stops at the first rule found broken. The entry
 * point runs an optional script, drops the per-event records, then loops: one weighted random
 * action, the checks that apply to it, a count of progress. The bar is checked after each action,
 * the saved tables after a restart, and the player's freedom to act once enough virtual time has
 * passed without input. Many actions go through the script runner as one-line scripts, while
 * others call the driver directly. The time of the last input and the driver's clock must stay in
 * step, because a restart sets the clock back.
 */
#include "RandomPlay.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Common/BaseLayer.h"
#include "Common/Common.h"
#include "Common/CsvData.h"
#include "Common/FrameLayer.h"
#include "Constants/Constants.h"
#include "Constants/CsvConstants.h"
#include "Constants/MessageConstants.h"
#include "Manager/CsvManager.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Model/Condition.h"
#include "GameCommands.h"
#include "Model/Item.h"
#include "PlayDriver.h"
#include "Scene/GameScene.h"
#include "Scene/ItemListLayer.h"
#include "ScriptRunner.h"
#include "stage/Engine.h"
#include "stage/Event.h"
#include "stage/Files.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

namespace {

// Both ends belong to the ranges: 1001 to 1020 makes 20 items, and 2001 to 2019 makes 19
// conditions, the total that the summary prints.
constexpr int FIRST_ITEM = 1001, LAST_ITEM = 1020;
constexpr int FIRST_CONDITION = 2001, LAST_CONDITION = 2019;
constexpr size_t TRACE_LINES_SHOWN = 60;

using GameCommands::gameScene;

// The game's full-screen input blockers all look alike: a transparent base
// layer of 2000 x 2000 above everything on the running root layer.
bool isBlocker(const stage::Node* node) {
    // A null node fails the cast, so nothing is read from it. A base layer of another size or
    // global order does not count as a blocker.
    return dynamic_cast<const BaseLayer*>(node) && node->getContentSize().width == 2000 &&
           node->getContentSize().height == 2000 && node->getGlobalZOrder() == 1000;
}

// Looks at direct children of the running root layer, not deeper, and finds nothing when there is
// no layer yet.
std::vector<stage::Node*> blockers() {
    std::vector<stage::Node*> found;
    auto* root = SceneManager::getInstance()->currentLayer;
    if (!root) return found;
    for (auto* child : root->getChildren())
        if (isBlocker(child)) found.push_back(child);
    return found;
}

// Item ids held in the inventory bar, one per slot that holds one.
std::vector<int> heldItems() {
    // An item shown in two slots comes back twice, and checkAlways needs that to notice
    // duplicates.
    std::vector<int> held;
    auto* list = GameCommands::itemSlots();
    if (!list) return held;
    std::vector<stage::Node*> queue(list->getChildren().begin(), list->getChildren().end());
    // The queue grows while it is walked, so the loop goes by index and rereads the size:
    // push_back may move the elements and would invalidate an iterator.
    for (size_t i = 0; i < queue.size(); ++i) {
        auto* node = queue[i];
        if (dynamic_cast<stage::Button*>(node) && node->getTag() >= FIRST_ITEM && node->getTag() <= LAST_ITEM)
            held.push_back(node->getTag());
        for (auto* child : node->getChildren()) queue.push_back(child);
    }
    return held;
}

// The first swallowing listener that would claim a touch at the point.
stage::Node* receiverAt(const stage::Vec2& at) {
    // Follows the dispatcher's own touch order. Listeners that do not swallow are passed over,
    // since a touch goes on past them to the next one.
    auto& engine = stage::Engine::get();
    for (auto* listener : engine.getEventDispatcher().touchOrder(engine.getRunningScene()))
        if (listener->isSwallowTouches() && listener->wouldClaim && listener->wouldClaim(at)) return listener->getNode();
    return nullptr;
}

// The menu's new-game question while it waits for an answer: the topmost
// dialog on the running root layer, its No still taking touches.
FrameLayer* newGameQuestion() {
    auto* root = SceneManager::getInstance()->currentLayer;
    if (!root) return nullptr;
    const auto& children = root->getChildren();
    // Goes from the last child to the first, so the first dialog met is the topmost. That one
    // decides: with another dialog on top, the result is null even if the question lies beneath
    // it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* dialog = dynamic_cast<FrameLayer*>(*it);
        if (!dialog) continue;
        const bool asking = dialog->getText() && dialog->getText()->getString() == MessageConstants::FrameLayer::NEW_GAME &&
                            dialog->getNoButton() && dialog->getNoButton()->isTouchEnabled();
        return asking ? dialog : nullptr;
    }
    return nullptr;
}

}  // namespace

// Must run before the driver is built from the options, as the driver takes its own copy of them.
// A seed already set is kept and not printed.
void RandomPlay::prepare(DriverOptions& options) {
    if (!options.seed) {
        options.seed = std::random_device()();
        std::fprintf(stderr, "seed %llu\n", static_cast<unsigned long long>(*options.seed));
    }
}

// Returns 2 when the script cannot be opened, 1 when the script fails or a check breaks, and 0
// when every action held.
int RandomPlay::playFromPlayer(PlayDriver& driver, const std::string& script, long actions, uint64_t seed) {
    ScriptRunner runner(driver);
    GameCommands::install(runner, driver);
    // A script first sets the scene for the random actions.
    if (!script.empty()) {
        std::ifstream in(script);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", script.c_str());
            return 2;
        }
        if (!runner.run(in, script)) {
            std::fprintf(stderr, "%s\n", runner.failure().c_str());
            return 1;
        }
    }
    // Thousands of actions: nothing is kept per event, the trace streams.
    driver.setRecords(DriverOptions::Records::None);
    // Built after the script has run, so what the script did is not counted. The records are
    // dropped only now too, because a script's "expect log" and "expect sound" read what None
    // forgets. Being declared after the runner it refers to, this object is also destroyed before
    // it.
    RandomPlay play(driver, runner, seed);
    const bool held = play.run(actions);
    if (!held) std::fprintf(stderr, "%s", play.failure().c_str());
    std::printf("%s\n", play.summary().c_str());
    return held ? 0 : 1;
}

RandomPlay::RandomPlay(PlayDriver& driver, ScriptRunner& runner, uint64_t seed)
    : _driver(driver), _runner(runner), _rng(seed) {
    // The script may have moved the clock on already, so the quiet time is counted from here and
    // not from zero.
    _lastInput = driver.now();
    // What the run needs of the trace is read as it passes: nothing else
    // has to be kept.
    driver.onTrace = [this](const std::string& line) {
        // These two tests depend on the wording of the trace lines. If that wording changes, views
        // are no longer counted and damage is no longer noticed, with no error to show it.
        if (line.find("view   + ") != std::string::npos) ++_viewsOpened;
        if (line.find("saved copy is damaged") != std::string::npos) _damaged = true;
    };
    // What is got or complete already is not this run's doing.
    countProgress();
    // Only the counters go back to zero; the sets filled by countProgress stay. With 3 items held
    // at the start, _got keeps those 3 ids and _itemsGot begins at 0, so a fourth item makes it 1.
    _itemsGot = _conditionsCompleted = _viewsOpened = 0;
}

// The hook holds `this`, and the driver outlives this object, so a trace line after destruction
// would call into freed memory. A hook set before construction is not put back.
RandomPlay::~RandomPlay() { _driver.onTrace = nullptr; }

// Runs the line as a script of one line. The text is stored first, so a failure report names the
// action even when the command itself did nothing.
bool RandomPlay::command(const std::string& line) {
    _lastAction = line;
    std::istringstream in(line);
    // A command that finds nothing to do (no dialog, a covered button) is
    // simply a wasted action.
    return _runner.run(in, "random");
}

void RandomPlay::tapSomeListener() {
    auto& engine = stage::Engine::get();
    // Mostly a widget a tap would reach, as a player aims; else any listener.
    std::vector<stage::Node*> targets;
    // pick(4) gives 0 to 3, so three times in four the reachable widgets are gathered. On a 0 the
    // list stays empty and the fallback below is used.
    if (auto* scene = engine.getRunningScene(); scene && pick(4) != 0) {
        // The search serves as a plain walk: the predicate returns false for each node, so nothing
        // ends it early and the targets are collected on the side.
        PlayDriver::findBelow(scene, [&](stage::Node* n) {
            auto* widget = dynamic_cast<stage::Widget*>(n);
            if (widget && widget->isTouchEnabled() && n->isVisibleOnScreen() && _driver.whyNotTappable(n).empty())
                targets.push_back(n);
            return false;
        });
    }
    if (targets.empty())
        for (auto* listener : engine.getEventDispatcher().touchOrder(engine.getRunningScene()))
            targets.push_back(listener->getNode());
    if (targets.empty()) {
        // With no listener at all, the tap goes to the middle of the 640 x 1136 design area.
        _driver.tap(320, 568);
        _lastAction = "tap 320 568 (no listener)";
        return;
    }
    auto* node = targets[pick(static_cast<int>(targets.size()))];
    const auto size = node->getContentSize();
    const auto centre = node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
    char text[160];
    // The description is made before the tap, because the tap may remove the node. A long one is
    // cut to the buffer's 159 characters.
    std::snprintf(text, sizeof text, "tap %.0f %.0f (%s)", centre.x, centre.y, PlayDriver::describe(node).c_str());
    _lastAction = text;
    _driver.tap(centre.x, centre.y);
}

// Starts the game again within the same run, so everything tied to the old process's clock or log
// has to be carried over or cleared here.
void RandomPlay::restart() {
    _lastAction = "restart";
    if (pick(2) == 0) {
        // The process dies while the app goes to the background and saves:
        // one table's write stops part way, as a kill or a full disk stops it.
        const long bytes = pick(400);
        _lastAction = "restart during a save cut after " + std::to_string(bytes) + " bytes";
        stage::Files::get().failNextWriteAfter(bytes);
        _driver.background();
        // Takes the limit off again, so that it cannot hit a later write when the background save
        // wrote nothing.
        stage::Files::get().failNextWriteAfter(-1);
    }
    _driver.addTrace("app    restart");
    // Has to come before start(), which sets the clock back. After 120 s in one process and 30 s
    // in the next, virtualTime() gives 150.
    _timeBeforeRestarts += _driver.now();
    // Cleared before start() and not after, since the damage message may be traced during the
    // launch and checkTables must still see it.
    _damaged = false;
    _driver.start();
    // Read again from the new clock. An old value of 500 against a clock near 0 would give a
    // negative quiet time and hold checkQuiet back for over 500 seconds.
    _lastInput = _driver.now();
    ++_restarts;
}

// Leaves _lastInput alone, so waits in a row add up towards QUIET_SECONDS.
void RandomPlay::idle(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "wait %.2f", seconds);
    _lastAction = text;
    _driver.wait(seconds);
}

void RandomPlay::act() {
    if (newGameQuestion()) {
        // A Yes throws the saved progress away, and random taps reach the
        // menu's retry button often: answered at random, every run from a
        // late state would soon be a new game's. A rare Yes still plays it.
        ++_newGameQuestions;
        const bool yes = pick(NEW_GAME_YES_ODDS) == 0;
        // Counts a new game only if the "yes" command succeeded; a Yes that found nothing to press
        // is not one.
        if (command(yes ? "yes" : "no") && yes) ++_newGames;
        _lastInput = _driver.now();
        _driver.wait(uniform(0, 1.5));
        return;
    }
    // The bounds below are running totals out of 1000, so a branch's share is its bound less the
    // one before: a footer button has 650 - 530 = 120, or 12%, and a restart 893 - 890 = 3.
    // Widening one branch takes from the next unless all later bounds move too.
    const int roll = pick(1000);
    char line[128];
    if (roll < 400) {
        tapSomeListener();
    } else if (roll < 480) {
        const float x = static_cast<float>(uniform(0, 640)), y = static_cast<float>(uniform(0, 1136));
        std::snprintf(line, sizeof line, "touch %.0f %.0f", x, y);
        command(line);
    } else if (roll < 530) {
        std::snprintf(line, sizeof line, "drag %.0f %.0f %.0f %.0f %.2f", uniform(0, 640), uniform(0, 1136),
                      uniform(0, 640), uniform(0, 1136), uniform(0.05, 1.0));
        command(line);
    } else if (roll < 650) {
        static const char* footer[] = {"back", "left", "right"};
        command(footer[pick(3)]);
    } else if (roll < 730) {
        const auto held = heldItems();
        if (held.empty()) {
            // An empty slot: the bar's left half.
            std::snprintf(line, sizeof line, "touch %.0f 1006", uniform(20, 480));
            command(line);
        } else {
            command("select " + std::to_string(held[pick(static_cast<int>(held.size()))]));
        }
    } else if (roll < 745) {
        command("menu");
    } else if (roll < 810) {
        static const char* buttons[] = {"ok", "yes", "no", "close-item"};
        command(buttons[pick(4)]);
    } else if (roll < 830) {
        command("paint-pattern");
    } else if (roll < 860) {
        std::snprintf(line, sizeof line, "tilt %.2f %.2f", uniform(-1.2, 1.2), uniform(0.1, 3));
        command(line);
    } else if (roll < 875) {
        _lastAction = "background, foreground";
        _driver.background();
        _driver.wait(uniform(0, 5));
        _driver.foreground();
    } else if (roll < 885) {
        command("host provideIncentive");
    } else if (roll < 890) {
        command("host showFrameLayer");
    } else if (roll < 893) {
        restart();
    } else if (roll < 930) {
        // Hands off long enough for every timed blocker to go.
        idle(QUIET_SECONDS + uniform(0, 5));
        return;
    } else {
        idle(uniform(0, 3));
        return;
    }
    // Taken before the wait, so the pause after an input already counts as quiet time.
    _lastInput = _driver.now();
    _driver.wait(uniform(0, 1.5));
}

// Expects heldItems to return ids within the item range only, as each is cast to an item type and
// looked up.
std::string RandomPlay::checkAlways() {
    const auto held = heldItems();
    if (held.size() > 6) return "the bar holds " + std::to_string(held.size()) + " items";
    std::set<int> distinct;
    for (int id : held) {
        // insert reports false in `second` when the id is in the set already, which means that two
        // slots show the same item.
        if (!distinct.insert(id).second) return "the bar holds item " + std::to_string(id) + " twice";
        if (ItemManager::getInstance()->getItem(static_cast<ItemManager::ItemType>(id))->isUse())
            return "item " + std::to_string(id) + " is in the bar and used";
    }
    return "";
}

// Meant for a moment when input has rested for QUIET_SECONDS; earlier, a fade or a blocker may be
// up quite normally. Known locks are named first, and then one usable target is enough to pass.
std::string RandomPlay::checkQuiet() {
    auto& engine = stage::Engine::get();
    if (engine.isInTransition()) return "a scene fade is still running";
    if (GameManager::isTouch) return "GameManager::isTouch is still set";
    if (GameManager::getInstance()->isIgnoringInteractionEvents()) return "the ignore-input blocker is still up";
    if (auto found = blockers(); !found.empty()) return std::to_string(found.size()) + " input blocker(s) left";

    // Something the player can use takes a touch: in the game scene the top
    // view, a dialog button or a footer button; elsewhere (or under an
    // overlay) whatever receives a touch has a button that takes one.
    if (auto* scene = gameScene()) {
        // The last layer is the top view. If it takes a tap, the player can act and the search
        // ends here.
        auto views = scene->getObjectLayers();
        if (!views.empty() && _driver.whyNotTappable(views.back()).empty()) return "";
        for (const char* name : {"back", "left", "right"}) {
            // The leading "/" starts the lookup at the running root layer, whatever lookupRoot
            // points to.
            auto* button = _driver.find(std::string("/") + Constants::GameScene::FOOTER + "/" + name);
            if (button && _driver.whyNotTappable(button).empty()) return "";
        }
    }
    std::string seen;
    // Probes a grid 80 apart: x from 20 to 580 and y from 20 to 1060, 8 by 14 or 112 points. A
    // target that lies wholly between the points can be missed.
    for (float y = 20; y < 1136; y += 80) {
        for (float x = 20; x < 640; x += 80) {
            auto* receiver = receiverAt(stage::Vec2(x, y));
            if (!receiver || isBlocker(receiver)) continue;
            // A base layer that takes the touch proves nothing by itself, as it may just cover
            // what is below. It passes only through an enabled, reachable widget among its
            // descendants.
            if (_driver.whyNotTappable(receiver).empty() && !dynamic_cast<BaseLayer*>(receiver)) return "";
            auto* button = PlayDriver::findBelow(receiver, [&](stage::Node* n) {
                auto* widget = dynamic_cast<stage::Widget*>(n);
                return widget && widget->isTouchEnabled() && _driver.whyNotTappable(n).empty();
            });
            if (button) return "";
            // Kept for the message: the last receiver probed that offered nothing to press.
            seen = PlayDriver::describe(receiver);
        }
    }
    return "nothing the player can use takes a touch" + (seen.empty() ? std::string() : " (touches go to " + seen + ")");
}

// Called after an action that restarted the game, when the tables in memory come from a fresh
// load.
std::string RandomPlay::checkTables() {
    if (_damaged) return "a saved copy was damaged at the restart";
    auto& files = stage::Files::get();
    for (const std::string& name :
         {CsvConstants::FileName::CONDITION, CsvConstants::FileName::HINT, CsvConstants::FileName::ITEM}) {
        auto* table = CsvManager::getInstance()->getCsvData(name);
        if (!table) return name + " did not load";
        const auto package = Kest::Common::splitString(files.getStringFromFile(name), "\n");
        // Starts at 1 to pass over the first line of the packaged table. Each later row with an id
        // must be found in the loaded table, so a save cut short may not cost any rows.
        for (size_t i = 1; i < package.size(); ++i) {
            const auto cells = CsvData::subCsvLine(package[i]);
            if (cells.front().empty()) continue;
            const int index = table->getIndexByID(cells.front());
            if (index < 0) return name + " lacks row " + cells.front() + " after the restart";
        }
        // The same file name under the writable path is the saved copy. Empty text means there is
        // none to compare; otherwise it must equal the table's text exactly, down to order and
        // line ends.
        const auto saved = files.getStringFromFile(files.getWritablePath() + name);
        if (!saved.empty() && saved != table->toText()) return name + " did not load as it was saved";
    }
    return "";
}

void RandomPlay::countProgress() {
    // Reading records loads their tables, which the game does anyway.
    auto* items = ItemManager::getInstance();
    for (int id = FIRST_ITEM; id <= LAST_ITEM; ++id) {
        const bool got = items->getItem(static_cast<ItemManager::ItemType>(id))->isGet();
        // insert is true in `second` only for an id not yet in the set, so an item held over many
        // actions counts once. Dropping the id when the item is gone lets it count again: got,
        // lost to a new game and got again makes 2.
        if (got && _got.insert(id).second) ++_itemsGot;
        if (!got) _got.erase(id);
    }
    auto* progress = ProgressManager::getInstance();
    for (int id = FIRST_CONDITION; id <= LAST_CONDITION; ++id) {
        const bool done = progress->getCondition(static_cast<ProgressManager::ConditionType>(id))->isComplate();
        if (done && _completed.insert(id).second) ++_conditionsCompleted;
        if (!done) _completed.erase(id);
    }
}

bool RandomPlay::run(long actions) {
    for (long i = 0; i < actions; ++i) {
        ++_actions;
        const long restartsBefore = _restarts;
        act();
        // The first broken rule is the one reported; later checks run only while `broken` is
        // empty.
        std::string broken = checkAlways();
        if (broken.empty() && _restarts != restartsBefore) broken = checkTables();
        if (broken.empty() && _driver.now() - _lastInput >= QUIET_SECONDS) broken = checkQuiet();
        // Comes before the failure is handled, so the summary includes what the failing action
        // achieved.
        countProgress();
        if (!broken.empty()) {
            std::ostringstream out;
            out << "action " << _actions << " (" << _lastAction << "): " << broken << "\nlast trace lines:\n";
            const auto& trace = _driver.trace();
            // The comparison guards an unsigned subtraction: with 25 lines kept, 25 - 60 would
            // wrap to a huge index. With 1000 kept, printing starts at 940.
            const size_t from = trace.size() > TRACE_LINES_SHOWN ? trace.size() - TRACE_LINES_SHOWN : 0;
            for (size_t t = from; t < trace.size(); ++t) out << trace[t] << "\n";
            _failure = out.str();
            return false;
        }
    }
    return true;
}

double RandomPlay::virtualTime() const { return _timeBeforeRestarts + _driver.now(); }

std::string RandomPlay::summary() const {
    char text[256];
    // "conditions completed" counts events over the whole run and may pass 19 after new games,
    // while "complete now" is the size of the current set.
    std::snprintf(text, sizeof text,
                  "actions %ld, virtual time %.1f s, views opened %ld, items got %ld, conditions completed %ld, "
                  "restarts %ld, new games %ld, conditions complete now %zu of %d",
                  _actions, virtualTime(), _viewsOpened, _itemsGot, _conditionsCompleted, _restarts, _newGames,
                  _completed.size(), LAST_CONDITION - FIRST_CONDITION + 1);
    return text;
}
