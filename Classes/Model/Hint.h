// Handle on one row of "Hint.csv": the hint text, the ids whose state makes
// it obsolete, and whether the player has opened it.
#pragma once

#include <string>
#include <vector>

#include "Common/CsvData.h"

class Hint : public CsvRecord {
public:
    // Handed to the deferred release; always succeeds, whether or not the row exists.
    static Hint* createWithId(const std::string& id);
    bool init(const std::string& id);

    std::string getHintText() const;
    // Item, condition or hint ids, "|"-separated in the table.
    std::vector<std::string> getConditionIds() const;
    // Per id: "isGet" tests an item got, any other word the item used.
    std::vector<std::string> getConditionKeys() const;
    bool isOpen() const;
    // In memory only: ProgressManager::provideIncentive also saves.
    void releaseHint();

private:
    Hint() = default;
    template <class T, class... Args>
    friend T* stage::makeObject(Args&&... args);
};
