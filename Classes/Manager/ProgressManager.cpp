/*
 * Turns the condition, hint and item tables into the player's progress and writes changes back to
 * them. Condition records are built once and kept in a list, while hints, and the items and
 * conditions they refer to, are built anew from their ids whenever a hint is looked up. Methods
 * that change the tables finish with one saveAll. The puzzle settings stand apart: they are static
 * members of the puzzle layers and outlive them, so a new game has to put them back.
 */
#include "Manager/ProgressManager.h"

#include "Common/Common.h"
#include "Common/CsvData.h"
#include "Common/KestScene.h"
#include "Constants/CsvConstants.h"
#include "Manager/CsvManager.h"
#include "Manager/SceneManager.h"
#include "ObjectLayer/BackWall/ArtInputLayer.h"
#include "ObjectLayer/BackWall/ClockInputLayer.h"
#include "ObjectLayer/FrontWall/ShelfInputLayer.h"
#include "ObjectLayer/FrontWall/ShelfTrumpLayer.h"
#include "ObjectLayer/LeftWall/DishwareShelfLayer.h"
#include "ObjectLayer/LeftWall/DoorInputLayer.h"
#include "ObjectLayer/RightWall/RabbitEntranceLayer.h"
#include "Model/Condition.h"
#include "Model/Hint.h"
#include "Model/Item.h"
#include "Scene/HintViewLayer.h"

namespace Keys = CsvConstants::Keys;
namespace FileName = CsvConstants::FileName;

namespace {

// Whether one entry of a hint's list holds: below 2000 an item (got for
// "isGet", else used), up to 2999 a condition, from 3000 another hint.
bool entryHolds(const std::string& id, const std::string& key) {
    // The number decides what is asked: "1003" with the key "isGet" asks whether that item was
    // got, "2005" whether that condition is complete, "3002" whether that hint is open.
    const int n = Kest::Common::stoi(id);
    const std::string text = Kest::Common::to_string(n);
    if (n <= 1999) {
        auto* item = Item::createWithId(text);
        return key == Keys::Item::IS_GET ? item->isGet() : item->isUse();
    }
    if (n <= 2999) return Condition::createWithId(text)->isComplate();
    return Hint::createWithId(text)->isOpen();
}

void setEveryRow(CsvData* table, const std::string& key, const std::string& value) {
    if (!table) return;
    for (const auto& id : table->getValues(Keys::ID)) table->setValue(id, key, value);
}

}  // namespace

ProgressManager* ProgressManager::instance() {
    static ProgressManager* manager = new ProgressManager();
    return manager;
}

ProgressManager* ProgressManager::getInstance() {
    auto* manager = instance();
    if (!manager->loaded) manager->loadConditions();
    return manager;
}

void ProgressManager::loadConditions() {
    // Set before the table is fetched, so a missing table is not asked for again at each call; the
    // list then stays empty and getCondition makes a record each time.
    loaded = true;
    conditions.clear();
    auto* table = CsvManager::getInstance()->getCsvData(FileName::CONDITION);
    if (!table) return;
    for (const auto& id : table->getValues(Keys::ID)) conditions.pushBack(Condition::createWithId(id));
}

Condition* ProgressManager::getCondition(ConditionType type) {
    const std::string id = Kest::Common::to_string(type);
    // The table runs 2001 upwards without gaps, so the index is the quick way;
    // a short or reordered table falls back to a search.
    const long index = static_cast<long>(type) - TUTORIAL;
    // CLOCK_SIZE, 2015, looks at index 14. The id is compared as well, since with a row missing or
    // moved the same index would hold another condition.
    if (index >= 0 && index < static_cast<long>(conditions.size()) && conditions.at(index)->getId() == id) {
        return conditions.at(index);
    }
    for (auto* condition : conditions) {
        if (condition->getId() == id) return condition;
    }
    // The record made here is not added to the list, so the next call for the same id searches
    // again and makes another.
    return Condition::createWithId(id);
}

void ProgressManager::complateCondition(ConditionType type) {
    getCondition(type)->complate();
    CsvManager::getInstance()->saveAll();
}

Hint* ProgressManager::getHint() {
    auto* table = CsvManager::getInstance()->getCsvData(FileName::HINT);
    const auto ids = table ? table->getValues(Keys::ID) : std::vector<std::string>();
    Hint* last = nullptr;
    for (const auto& id : ids) {
        // A row with no id is what a line feed after the last row leaves; it
        // is no hint, and its missing flags would read as set.
        if (id.empty()) continue;
        last = Hint::createWithId(id);
        const auto conditionIds = last->getConditionIds();
        const auto conditionKeys = last->getConditionKeys();
        bool obsolete = false;
        for (size_t i = 0; i < conditionIds.size() && !obsolete; ++i) {
            // One entry that holds is enough to pass the hint over. Where the key list is shorter
            // than the id list, an item is asked whether it was used.
            obsolete = entryHolds(conditionIds[i], i < conditionKeys.size() ? conditionKeys[i] : "");
        }
        // A hint with no listed ids is returned here at once, so the rows below it are not
        // reached.
        if (!obsolete) return last;
    }
    // No hints at all: a record with no row, whose text reads empty.
    return last ? last : Hint::createWithId("");
}

void ProgressManager::provideIncentive() {
    auto* hint = getHint();
    hint->releaseHint();
    if (auto* root = SceneManager::getInstance()->currentLayer) {
        if (auto* overlay = HintViewLayer::create(hint)) root->addChild(overlay, 120);
    }
    CsvManager::getInstance()->saveAll();
}

void ProgressManager::resetPuzzleSettings() {
    // The shelf on show and the clock hands are not put back.
    ShelfTrumpLayer::currentTrumps = ShelfTrumpLayer::DEFAULT_TRUMPS;
    ShelfInputLayer::currentPassword = ShelfInputLayer::DEFAULT_PASSWORDS;
    DishwareShelfLayer::currentHat = DishwareShelfLayer::DEFAULT_HAT;
    RabbitEntranceLayer::currentScrewFlgs = RabbitEntranceLayer::DEFAULT_SCREW_FLGS;
    DoorInputLayer::currentColorTypes = DoorInputLayer::DEFAULT_COLOR_TYPES;
    ArtInputLayer::currentPasswords = ArtInputLayer::DEFAULT_PASSWORDS;
    ClockInputLayer::currentSizeArray = ClockInputLayer::DEFAULT_SIZE_ARRAY;
}

void ProgressManager::resetAllData() {
    resetPuzzleSettings();

    auto* csv = CsvManager::getInstance();
    auto* hints = csv->getCsvData(FileName::HINT);
    auto* items = csv->getCsvData(FileName::ITEM);
    auto* conditionTable = csv->getCsvData(FileName::CONDITION);
    setEveryRow(hints, Keys::Hint::IS_OPEN, "0");
    setEveryRow(items, Keys::Item::IS_GET, "0");
    setEveryRow(items, Keys::Item::IS_USE, "0");
    setEveryRow(conditionTable, Keys::Condition::IS_COMPLATE, "0");
    // The four passes come before this one save, so the saved tables do not mix old and new flags.
    csv->saveAll();

    if (hints) hints->output();
    if (items) items->output();
    if (conditionTable) conditionTable->output();
}

void ProgressManager::resetGingerBread() {
    auto* csv = CsvManager::getInstance();
    if (auto* items = csv->getCsvData(FileName::ITEM)) {
        for (const auto& id : items->getValues(Keys::ID)) {
            // Ids up to 1012 are the coins, tools and keys, which stay as they are; 1013 and up
            // are the bonus pieces.
            if (Kest::Common::stoi(id) > 1012) items->setValue(id, Keys::Item::IS_GET, "0");
        }
    }
    csv->saveAll();
}

void ProgressManager::resetForTests() {
    // Goes through instance(), as getInstance could first load the table just to have it dropped
    // here.
    auto* manager = instance();
    manager->conditions.clear();
    manager->loaded = false;
}
