/*
 * Binds an id to its row of the item table and keeps two separate flags there, got and used;
 * setting one leaves the other alone.
 */
#include "Model/Item.h"

#include "Common/Common.h"
#include "Constants/CsvConstants.h"

Item* Item::createWithId(const std::string& id) { return stage::makeObject<Item>(id); }

bool Item::init(const std::string& id) { return initWithTable(id, CsvConstants::FileName::ITEM); }

bool Item::isGet() const { return isFlagSet(CsvConstants::Keys::Item::IS_GET); }

bool Item::isUse() const { return isFlagSet(CsvConstants::Keys::Item::IS_USE); }

// Needs a row id written in digits: "12" gives 12.
int Item::getItemId() const { return Kest::Common::stoi(getId()); }

void Item::obtainItem() { setFlag(CsvConstants::Keys::Item::IS_GET, "1"); }

void Item::use() { setFlag(CsvConstants::Keys::Item::IS_USE, "1"); }
