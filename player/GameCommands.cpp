/*
 * Lets a script check the game's state and act on it. A command receives its words as Args and
 * returns text: empty when it worked, otherwise what went wrong or what was found instead. The
 * expect commands read the managers, the view stack and the open dialog; the button commands look
 * up a node and press it through PlayDriver, so a hidden or covered button is reported rather than
 * pressed. install() ties both sides together and also hooks the driver's path lookup and frame
 * callback to the game scene's stack of views.
 */
#include "GameCommands.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Common/FrameLayer.h"
#include "Common/KestScene.h"
#include "Constants/Constants.h"
#include "Constants/CsvConstants.h"
#include "Manager/CsvManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Model/Condition.h"
#include "Common/CsvData.h"
#include "Model/Item.h"
#include "MiniGame/SecondGameLayer.h"
#include "Native/NativeBridge.h"
#include "ObjectLayer/ObjectLayer.h"
#include "PlayDriver.h"
#include "Scene/GameScene.h"
#include "Scene/ItemListLayer.h"
#include "Scene/ItemViewLayer.h"
#include "ScriptRunner.h"
#include "stage/Host.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

namespace {

using Args = std::vector<std::string>;

// Accepts a whole decimal number and nothing after it: "12" gives 12, while "12x" stops at the x
// and is refused. On failure out keeps its old value.
bool toInt(const std::string& text, int& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number look too large.
    errno = 0;
    // For an empty text strtol leaves end at the terminator, which looks like a complete parse;
    // the check below therefore tests for empty text separately.
    const long value = std::strtol(text.c_str(), &end, 10);
    // Too large a number must not wrap round into another id.
    if (text.empty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

using GameCommands::gameScene;

// Whether the saved table has a row of the id; a made-up id must not pass an
// expectation.
bool inTable(const std::string& file, const std::string& id) {
    // A table that could not be had counts as having no row, so callers report an unknown id
    // instead of reading through null.
    auto* table = CsvManager::getInstance()->getCsvData(file);
    return table && table->getIndexByID(id) >= 0;
}

// The last entry of the scene's view stack is the one on top. Null means either that no game scene
// runs or that its stack is empty, and callers have to handle both.
ObjectLayer* topView() {
    auto* scene = gameScene();
    if (!scene) return nullptr;
    auto views = scene->getObjectLayers();
    return views.empty() ? nullptr : views.back();
}

// The class name alone, as a script names it.
std::string className(const stage::Node* node) {
    // The description reads like: Button "close" (tag 5). Cutting at the first space leaves
    // Button; a node without name or tag has no space and is returned whole.
    std::string text = PlayDriver::describe(node);
    const auto space = text.find(' ');
    return space == std::string::npos ? text : text.substr(0, space);
}

// The child of the running root layer of type T added last.
template <class T>
T* topmost() {
    // Only direct children of the current layer are looked at, from the back, so of two open
    // dialogs the newer one is found. The dynamic_cast also accepts classes derived from T.
    auto* root = SceneManager::getInstance()->currentLayer;
    if (!root) return nullptr;
    const auto& children = root->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* found = dynamic_cast<T*>(*it)) return found;
    return nullptr;
}

// The inventory slot holding the item: the slots carry the item id as their tag.
stage::Node* slotHolding(int id) {
    // Id 0 is refused before the search, so it never matches a slot. The Button check keeps out
    // other nodes below the list whose tag happens to equal the id.
    auto* list = GameCommands::itemSlots();
    if (!list || id == 0) return nullptr;
    return PlayDriver::findBelow(list, [id](stage::Node* n) { return n->getTag() == id && dynamic_cast<stage::Button*>(n); });
}

// Checks one state but reads all three first, so that a failure can tell the whole story: asking
// for "free" on an item that was picked up and used gives "item 3 is got, used, not held".
std::string expectItem(const Args& a) {
    int id = 0;
    if (a.size() != 2 || !toInt(a[0], id)) return "usage: expect item ID got|used|held|free";
    // The id has to be known to the table before it is cast to ItemType and handed to getItem(),
    // whose result is used without a null check.
    if (!inTable(CsvConstants::FileName::ITEM, a[0])) return "no item " + a[0];
    auto* item = ItemManager::getInstance()->getItem(static_cast<ItemManager::ItemType>(id));
    const bool got = item->isGet(), used = item->isUse(), held = slotHolding(id) != nullptr;
    const std::string state = std::string(got ? "got" : "not got") + ", " + (used ? "used" : "not used") + ", " +
                              (held ? "held" : "not held");
    // "free" means neither got nor used; whether a slot holds the item plays no part in it. "held"
    // looks at the slots on screen, the other states at the item itself.
    bool ok = false;
    if (a[1] == "got")
        ok = got;
    else if (a[1] == "used")
        ok = used;
    else if (a[1] == "held")
        ok = held;
    else if (a[1] == "free")
        ok = !got && !used;
    else
        return "usage: expect item ID got|used|held|free";
    return ok ? "" : "item " + a[0] + " is " + state;
}

// The state word is checked together with the id, so after this test anything other than
// "complete" can only be "incomplete".
std::string expectCondition(const Args& a) {
    int id = 0;
    if (a.size() != 2 || !toInt(a[0], id) || (a[1] != "complete" && a[1] != "incomplete"))
        return "usage: expect condition ID complete|incomplete";
    if (!inTable(CsvConstants::FileName::CONDITION, a[0])) return "no condition " + a[0];
    const bool complete =
        ProgressManager::getInstance()->getCondition(static_cast<ProgressManager::ConditionType>(id))->isComplate();
    // Compares two truths: for an incomplete condition and the word "incomplete" both sides are
    // false, so they agree and the expectation holds.
    if (complete == (a[1] == "complete")) return "";
    return "condition " + a[0] + " is " + (complete ? "complete" : "incomplete");
}

// The scene type indexes the names, 0 for title up to 2 for clear. A type outside that range is
// shown as its number, so the message stays useful and the array is not read out of bounds.
std::string expectScene(const Args& a) {
    static const char* names[] = {"title", "game", "clear"};
    if (a.size() != 1) return "usage: expect scene title|game|clear";
    const int type = SceneManager::getInstance()->getSceneType();
    const std::string now = type >= 0 && type <= 2 ? names[type] : std::to_string(type);
    return now == a[0] ? "" : "the scene is " + now;
}

// Compares the class of the top view, not its node name, and the match must be exact.
std::string expectTop(const Args& a) {
    if (a.size() != 1) return "usage: expect top CLASS";
    auto* top = topView();
    if (!top) return "there is no game scene";
    const std::string name = className(top);
    return name == a[0] ? "" : "the top view is " + name;
}

// The whole text must match, not a part of it. A dialog without a text node is treated as saying
// the empty string, which differs from no dialog being open.
std::string expectDialog(const Args& a) {
    if (a.size() != 1) return "usage: expect dialog TEXT";
    auto* dialog = topmost<FrameLayer>();
    if (!dialog) return "no dialog is open";
    const std::string text = dialog->getText() ? dialog->getText()->getString() : "";
    return text == a[0] ? "" : "the dialog says \"" + text + "\"";
}

}  // namespace

namespace GameCommands {

GameScene* gameScene() { return SceneManager::getInstance()->getGameScene(); }

// Prefers the node named ITEMLIST, so that tags elsewhere in the bar cannot be mistaken for item
// ids. Without such a node the whole layer serves as the place to search.
stage::Node* itemSlots() {
    auto* scene = gameScene();
    if (!scene || !scene->getItemListLayer()) return nullptr;
    auto* list = PlayDriver::findBelow(scene->getItemListLayer(),
                                       [](stage::Node* n) { return n->getName() == Constants::ItemListLayer::ITEMLIST; });
    return list ? list : scene->getItemListLayer();
}

// The commands keep a plain pointer to the driver, so the driver must live as long as the runner
// may call them. Any lookupRoot or onFrame set on the driver before is replaced.
void install(ScriptRunner& runner, PlayDriver& driver) {
    PlayDriver* d = &driver;
    // Relative paths start at the top view while the game scene runs.
    driver.lookupRoot = []() -> stage::Node* { return topView(); };
    // Views pushed and popped go into the trace.
    struct Shown {
        std::vector<const void*> views;
        std::vector<std::string> names;
    };
    // Shared ownership keeps the last seen stack alive after install() returns, and lets the
    // callback change it although its captures are const.
    auto shown = std::make_shared<Shown>();
    driver.onFrame = [shown](PlayDriver& p) {
        Shown now;
        std::vector<ObjectLayer*> views;
        if (auto* scene = gameScene()) {
            const auto& stack = scene->getObjectLayers();
            views.assign(stack.begin(), stack.end());
        }
        // Views are remembered by address and compared only as addresses. A popped view may
        // already be destroyed, which is why its name was stored while it was still on the stack.
        now.views.assign(views.begin(), views.end());
        // Most frames change nothing: names only when the stack moved.
        if (now.views == shown->views) return;
        for (auto* view : views) now.names.push_back(className(view));
        // Finds how many views at the bottom are unchanged; everything above was popped or pushed.
        // Going from A, B, C to A, D gives common = 1 and traces "- C", "- B", "+ D", pops from
        // the top down and pushes from the bottom up.
        size_t common = 0;
        while (common < now.views.size() && common < shown->views.size() &&
               now.views[common] == shown->views[common])
            ++common;
        for (size_t i = shown->views.size(); i > common; --i) p.addTrace("view   - " + shown->names[i - 1]);
        for (size_t i = common; i < now.views.size(); ++i) p.addTrace("view   + " + now.names[i]);
        *shown = std::move(now);
    };

    // These keys contain two words, so "expect" is not a command of its own here and each check
    // receives only the words that follow, as its argument counts assume.
    runner.addCommand("expect item", expectItem);
    runner.addCommand("expect condition", expectCondition);
    runner.addCommand("expect scene", expectScene);
    runner.addCommand("expect top", expectTop);
    runner.addCommand("expect dialog", expectDialog);

    // The name is captured as a bare pointer, so it must outlive the command; the string literals
    // passed below do.
    auto footer = [d](const char* name) {
        return [d, name](const Args& a) -> std::string {
            if (!a.empty()) return std::string("takes no arguments");
            if (!gameScene()) return "there is no game scene";
            // The leading slash makes the path start at the running scene's root layer. A relative
            // path would start at the top view.
            return d->tapPath(std::string("/") + Constants::GameScene::FOOTER + "/" + name);
        };
    };
    runner.addCommand("back", footer("back"));
    runner.addCommand("left", footer("left"));
    runner.addCommand("right", footer("right"));

    runner.addCommand("select", [d](const Args& a) -> std::string {
        int id = 0;
        if (a.size() != 1 || !toInt(a[0], id)) return "usage: select ITEM";
        // The search runs anew at each call because slots can change between commands. The tap can
        // still fail, for example when another view covers the slot.
        auto* slot = slotHolding(id);
        if (!slot) return "no inventory slot holds item " + a[0];
        return d->tapNode(slot);
    });
    runner.addCommand("menu", [d](const Args& a) -> std::string {
        if (!a.empty()) return "takes no arguments";
        auto* scene = gameScene();
        if (!scene || !scene->getItemListLayer()) return "there is no inventory bar";
        auto* menu = PlayDriver::findBelow(scene->getItemListLayer(),
                               [](stage::Node* n) { return n->getName() == Constants::ItemListLayer::MENU; });
        if (!menu) return "the inventory bar has no menu button";
        return d->tapNode(menu);
    });
    runner.addCommand("close-item", [d](const Args& a) -> std::string {
        if (!a.empty()) return "takes no arguments";
        auto* view = topmost<ItemViewLayer>();
        // A close-up that is already on its way out counts as closed, so a script cannot tap its
        // button a second time.
        if (!view || view->isClosing()) return "no item close-up is open";
        auto* close =
            PlayDriver::findBelow(view, [](stage::Node* n) { return n->getName() == Constants::ItemViewLayer::CLOSE; });
        if (!close) return "the item close-up has no close button";
        return d->tapNode(close);
    });
    // Builds the handlers for ok, yes and no. The kind is checked first, so "ok" on a Yes/No
    // dialog fails with a message instead of pressing Yes; an OK dialog's single button is reached
    // through getYesButton().
    auto dialogButton = [d](bool yes, FrameLayer::FrameType kind) {
        return [d, yes, kind](const Args& a) -> std::string {
            if (!a.empty()) return "takes no arguments";
            auto* dialog = topmost<FrameLayer>();
            if (!dialog) return "no dialog is open";
            if (dialog->getType() != kind)
                return std::string("the dialog has ") + (dialog->getType() == FrameLayer::OK ? "an OK button" : "Yes and No");
            auto* button = yes ? dialog->getYesButton() : dialog->getNoButton();
            if (!button) return "the dialog has no such button";
            return d->tapNode(button);
        };
    };
    // The host calling one of the library's exported functions; it runs on
    // the main thread at the next frame.
    runner.addCommand("host", [d](const Args& a) -> std::string {
        if (a.empty() || a.size() > 2) return "usage: host FUNCTION [TEXT]";
        std::vector<stage::HostArg> args;
        if (a.size() == 2) args.push_back(a[1]);
        if (!stage::HostBridge::get().invokeNative(NativeBridge::exportedName(a[0]), args))
            return "the library exports no " + a[0];
        // Steps the frame in which the call runs, so its effects are there when the next command
        // looks.
        d->stepFrames(1);
        return "";
    });
    // Setting up a saved game: change a flag in the table and save, as if
    // an earlier session had done it; `restart` then starts a fresh process
    // on the same saved progress.
    runner.addCommand("set", [](const Args& a) -> std::string {
        // The id is kept as text for the table, which is addressed by string; the parsed number
        // only proves that it is one.
        int id = 0;
        if (a.size() != 3 || !toInt(a[1], id)) return "usage: set item ID got|used|free | set condition ID complete|incomplete";
        auto* csv = CsvManager::getInstance();
        if (a[0] == "item") {
            auto* table = csv->getCsvData(CsvConstants::FileName::ITEM);
            if (!table || table->getIndexByID(a[1]) < 0) return "no item " + a[1];
            if (a[2] != "got" && a[2] != "used" && a[2] != "free") return "usage: set item ID got|used|free";
            // Both flags are written each time, so no old value survives: free gives 0 and 0, got
            // gives 1 and 0, used gives 1 and 1. A used item therefore also counts as got.
            table->setValue(a[1], CsvConstants::Keys::Item::IS_GET, a[2] == "free" ? "0" : "1");
            table->setValue(a[1], CsvConstants::Keys::Item::IS_USE, a[2] == "used" ? "1" : "0");
        } else if (a[0] == "condition") {
            auto* table = csv->getCsvData(CsvConstants::FileName::CONDITION);
            if (!table || table->getIndexByID(a[1]) < 0) return "no condition " + a[1];
            if (a[2] != "complete" && a[2] != "incomplete") return "usage: set condition ID complete|incomplete";
            table->setValue(a[1], CsvConstants::Keys::Condition::IS_COMPLATE, a[2] == "complete" ? "1" : "0");
        } else {
            return "usage: set item|condition ID STATE";
        }
        // Reached only after a valid change, since each bad argument returns earlier; nothing is
        // saved for a refused command.
        csv->saveAll();
        return "";
    });
    runner.addCommand("restart", [d](const Args& a) -> std::string {
        if (!a.empty()) return "takes no arguments";
        // Traced before start() resets the engine, so the line carries the time at which the old
        // session ended.
        d->addTrace("app    restart");
        d->start();
        return "";
    });
    // The memory game, as a player who watched the bubble plays it: once the
    // tree takes taps, paint the roses the pattern showed red, 0.6 s apart.
    runner.addCommand("paint-pattern", [d](const Args& a) -> std::string {
        if (!a.empty()) return "takes no arguments";
        auto* top = topView();
        // The memory game may be the top view itself or sit deeper: findBelow() tests only
        // descendants, so the layer is found here when it lies somewhere below the top view.
        auto* game = top ? dynamic_cast<SecondGameLayer*>(PlayDriver::findBelow(top, [](stage::Node* n) {
            return dynamic_cast<SecondGameLayer*>(n) != nullptr;
        }))
                         : nullptr;
        if (!game) return "the memory game is not open";
        const auto& tree = game->getTreeRoses();
        const auto& pattern = game->getPatternRoses();
        // Up to 20 s for the pattern to be covered and the tree to wake.
        for (int frame = 0; frame < 1200; ++frame) {
            bool ready = false;
            for (auto* rose : tree) ready = ready || d->whyNotTappable(rose).empty();
            if (ready) break;
            d->stepFrames(1);
        }
        bool any = false;
        // Rose i of the tree answers to rose i of the pattern; the shorter list ends the loop. The
        // first tap that fails ends the command with its reason, leaving the roses painted so far
        // as they are.
        for (size_t i = 0; i < tree.size() && i < pattern.size(); ++i) {
            if (pattern[i]->getColor() != SecondGameLayer::RED) continue;
            any = true;
            if (auto why = d->tapNode(tree[i]); !why.empty()) return why;
            d->wait(0.6);
        }
        return any ? "" : "the pattern shows no red rose";
    });
    // Writes into the edit box whose keyboard is open (the memo pad's) and
    // ends editing, as typing and confirming on the phone would.
    runner.addCommand("type", [](const Args& a) -> std::string {
        if (a.size() != 1) return "usage: type TEXT";
        auto* box = stage::EditBox::getEditing();
        // The box is whichever one is being edited at this moment, so a script has to open it with
        // a tap first.
        if (!box) return "no edit box is open";
        box->typeText(a[0]);
        return "";
    });
    // Types into the open edit box and leaves it open, as keys pressed one
    // by one would, so what is drawn while typing can be seen.
    runner.addCommand("keys", [](const Args& a) -> std::string {
        if (a.size() != 1) return "usage: keys TEXT";
        auto* box = stage::EditBox::getEditing();
        if (!box) return "no edit box is open";
        box->insertText(a[0]);
        return "";
    });
    // The dialog's type decides which of these three can work: ok needs an OK dialog, yes and no
    // need a Yes/No one.
    runner.addCommand("ok", dialogButton(true, FrameLayer::OK));
    runner.addCommand("yes", dialogButton(true, FrameLayer::YES_NO));
    runner.addCommand("no", dialogButton(false, FrameLayer::YES_NO));
}

}  // namespace GameCommands
