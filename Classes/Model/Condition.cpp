/*
 * Binds an id to its row of the condition table through CsvRecord, then reads that row's done flag
 * or sets it to "1".
 */
#include "Model/Condition.h"

#include "Constants/CsvConstants.h"

Condition* Condition::createWithId(const std::string& id) { return stage::makeObject<Condition>(id); }

bool Condition::init(const std::string& id) { return initWithTable(id, CsvConstants::FileName::CONDITION); }

bool Condition::isComplate() const { return isFlagSet(CsvConstants::Keys::Condition::IS_COMPLATE); }

void Condition::complate() { setFlag(CsvConstants::Keys::Condition::IS_COMPLATE, "1"); }
