/*
 * Gives a script runner the checks on items, conditions and the current scene, along with names
 * that answer with a fixed failure text. install registers each under its name; the command later
 * gets the words after that name and returns "" or the reason it failed. The checks read the
 * game's managers at that moment and keep no state between calls.
 */
#include "GameCommands.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "PlayDriver.h"
#include "ScriptRunner.h"

namespace {

using Args = std::vector<std::string>;

// Accepts text only if strtol used it up: "12x" stops at the x and is refused. `out` is left as it
// was on failure.
bool toInt(const std::string& text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return false;
    out = static_cast<int>(value);
    return true;
}

std::string expectItem(const Args& a) {
    int id = 0;
    if (a.size() != 2 || !toInt(a[0], id)) return "usage: expect item ID got|used|held|free";
    auto* item = ItemManager::getInstance()->getItem(static_cast<ItemManager::ItemType>(id));
    const bool got = item->isGet(), used = item->isUse();
    // Both flags go into the message whichever was asked for: "expect item 3 free" on an item
    // taken but not used fails with "item 3 is got, not used".
    const std::string state = std::string(got ? "got" : "not got") + ", " + (used ? "used" : "not used");
    bool ok = false;
    if (a[1] == "got")
        ok = got;
    else if (a[1] == "used")
        ok = used;
    else if (a[1] == "free")
        ok = !got && !used;
    else if (a[1] == "held")
        return "the inventory bar is not built yet";
    else
        return "usage: expect item ID got|used|held|free";
    return ok ? "" : "item " + a[0] + " is " + state;
}

std::string expectCondition(const Args& a) {
    int id = 0;
    if (a.size() != 2 || !toInt(a[0], id) || (a[1] != "complete" && a[1] != "incomplete"))
        return "usage: expect condition ID complete|incomplete";
    const bool complete =
        ProgressManager::getInstance()->getCondition(static_cast<ProgressManager::ConditionType>(id))->isComplate();
    // The usage check has limited the word to two values, so whatever is not "complete" here means
    // "incomplete".
    if (complete == (a[1] == "complete")) return "";
    return "condition " + a[0] + " is " + (complete ? "complete" : "incomplete");
}

std::string expectScene(const Args& a) {
    // Indexed by the scene type, so the order must follow the values of getSceneType. A type
    // outside 0 to 2 is compared and reported as its number.
    static const char* names[] = {"title", "game", "clear"};
    if (a.size() != 1) return "usage: expect scene title|game|clear";
    const int type = SceneManager::getInstance()->getSceneType();
    const std::string now = type >= 0 && type <= 2 ? names[type] : std::to_string(type);
    return now == a[0] ? "" : "the scene is " + now;
}

}  // namespace

namespace GameCommands {

void install(ScriptRunner& runner, PlayDriver&) {
    runner.addCommand("expect item", expectItem);
    runner.addCommand("expect condition", expectCondition);
    runner.addCommand("expect scene", expectScene);
    // Each lambda copies a pointer to a string literal, which stays valid after the loop has
    // ended.
    for (const char* name : {"back", "left", "right", "select", "close-item", "ok", "yes", "no", "menu"})
        runner.addCommand(name, [name](const Args&) {
            return std::string("\"") + name + "\" needs the game scene's interface, which is not built yet";
        });
    for (const char* what : {"top", "dialog"})
        runner.addCommand(std::string("expect ") + what, [what](const Args&) {
            return std::string("\"expect ") + what + "\" needs the game scene's interface, which is not built yet";
        });
}

}  // namespace GameCommands
