/*
 * Binds an id to its row of the hint table; the getters read the row's cells, and releaseHint sets
 * the flag that isOpen reads.
 */
#include "Model/Hint.h"

#include "Constants/CsvConstants.h"

Hint* Hint::createWithId(const std::string& id) { return stage::makeObject<Hint>(id); }

bool Hint::init(const std::string& id) { return initWithTable(id, CsvConstants::FileName::HINT); }

std::string Hint::getHintText() const { return getValue(CsvConstants::Keys::Hint::TEXT); }

std::vector<std::string> Hint::getConditionIds() const {
    return CsvData::getNestData(getValue(CsvConstants::Keys::Hint::CONDITION_ID));
}

// Pairs with getConditionIds by position, so both cells must list their entries in the same order.
std::vector<std::string> Hint::getConditionKeys() const {
    return CsvData::getNestData(getValue(CsvConstants::Keys::Hint::CONDITION_KEY));
}

bool Hint::isOpen() const { return isFlagSet(CsvConstants::Keys::Hint::IS_OPEN); }

void Hint::releaseHint() { setFlag(CsvConstants::Keys::Hint::IS_OPEN, "1"); }
