// Items: one record per row of "Item.csv", the inventory picture of every
// item, and the inventory operations, which the game scene's inventory bar
// carries out. What is held and selected lives in the bar; what has been
// got or used lives in the item table.
#pragma once

#include <string>

#include "stage/Base.h"

class Item;
class ItemListLayer;

class ItemManager : public stage::Ref {
public:
    enum ItemType {
        NONE = 0,
        COIN1 = 1001,
        COIN2 = 1002,
        CLOCK = 1003,
        CARROT = 1004,
        BOTTLE = 1005,
        HAMMER = 1006,
        DRIVER = 1007,
        SWORD_BLUE = 1008,
        SWORD_YELLOW = 1009,
        SWORD_RED = 1010,
        KEY_RABBIT = 1011,
        KEY_MOUSE = 1012,
        // Bonus gingerbread pieces; they also number the bonus locations.
        BONUS_1 = 1013,
        BONUS_2 = 1014,
        BONUS_3 = 1015,
        BONUS_4 = 1016,
        BONUS_5 = 1017,
        BONUS_6 = 1018,
        BONUS_7 = 1019,
        BONUS_8 = 1020,
    };

    // Inventory pictures; inline, so they are ready for other statics.
    struct fileName {
        static inline const std::string COIN1 = "coin1.jpg";
        static inline const std::string COIN2 = "coin2.jpg";
        static inline const std::string CLOCK1 = "clock1.jpg";
        static inline const std::string CLOCK2 = "clock2.jpg";
        static inline const std::string CARROT = "carrot_item.jpg";
        static inline const std::string BOTTLE = "bottle.jpg";
        static inline const std::string BOTTLE_EX = "bottle_ex.jpg";
        static inline const std::string HAMMER = "hammer.jpg";
        static inline const std::string DRIVER = "driver.jpg";
        // Misspelled, but callers know it by this name; keep it.
        static inline const std::string SWORD_BLEU = "sword_blue.jpg";
        static inline const std::string SWORD_YELLOW = "sword_yellow.jpg";
        static inline const std::string SWORD_RED = "sword_red.jpg";
        static inline const std::string KEY_RABBIT = "rabbitKey.jpg";
        static inline const std::string KEY_MOUSE = "mouseKey.jpg";
        static inline const std::string BONUS = "bonus.jpg";
    };

    // Loads "Item.csv" on first use, one record per row.
    static ItemManager* getInstance();

    // An id the table lacks gives a fresh record, which reads as got and used.
    Item* getItem(ItemType type);
    // "" for NONE, the item's picture for 1001 to 1012, "bonus.jpg" otherwise.
    std::string getItemFileName(ItemType type) const;

    // Handed to the inventory bar of the running game scene; while the
    // running root layer is not the game scene there is no bar, and these do
    // nothing and give 0 or (0, 0).
    void addItem(ItemType type);
    void removeItem(ItemType type);
    ItemType getCurrentItemType();
    int getCurrentItemCount();
    stage::Vec2 getItemPosition(ItemType type);
    void loadTexture();

    // Test and player use only: drops the item records, so the next
    // getInstance reads the table again.
    static void resetForTests();

private:
    ItemManager() = default;
    static ItemManager* instance();
    void loadItems();
    static ItemListLayer* bar();

    stage::RefList<Item> items;
    bool loaded = false;
};
