// Handle on one row of "Item.csv": whether the item has been got and used.
#pragma once

#include <string>

#include "Common/CsvData.h"

class Item : public CsvRecord {
public:
    // Handed to the deferred release; always succeeds, whether or not the row exists.
    static Item* createWithId(const std::string& id);
    bool init(const std::string& id);

    bool isGet() const;
    bool isUse() const;
    int getItemId() const;
    // In memory only: whoever calls these saves.
    void obtainItem();
    void use();

private:
    Item() = default;
    template <class T, class... Args>
    friend T* stage::makeObject(Args&&... args);
};
