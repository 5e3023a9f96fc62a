// Handle on one row of "Condition.csv": whether a step of the game is done.
#pragma once

#include <string>

#include "Common/CsvData.h"

class Condition : public CsvRecord {
public:
    // Handed to the deferred release; always succeeds, whether or not the row exists.
    static Condition* createWithId(const std::string& id);
    bool init(const std::string& id);

    // Spelled as the saved column and its callers know it; keep the name.
    bool isComplate() const;
    // In memory only: ProgressManager::complateCondition also saves.
    void complate();

private:
    Condition() = default;
    template <class T, class... Args>
    friend T* stage::makeObject(Args&&... args);
};
