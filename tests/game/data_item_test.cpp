// Item records by id, item pictures, and the hand-off to the inventory bar.
#include "Model/Item.h"
#include "data_fixture.h"

namespace {

using datatest::DataTest;

TEST_F(DataTest, PictureOfEveryItem) {
    // 0 has no picture, and 1001 to 1012 have one each. The bonus items share one, which also
    // serves for a number that is no item at all, such as 4242.
    const std::pair<int, std::string> cases[] = {
        {0, ""},
        {1001, "coin1.jpg"},
        {1002, "coin2.jpg"},
        {1003, "clock1.jpg"},
        {1004, "carrot_item.jpg"},
        {1005, "bottle.jpg"},
        {1006, "hammer.jpg"},
        {1007, "driver.jpg"},
        {1008, "sword_blue.jpg"},
        {1009, "sword_yellow.jpg"},
        {1010, "sword_red.jpg"},
        {1011, "rabbitKey.jpg"},
        {1012, "mouseKey.jpg"},
        {1013, "bonus.jpg"},
        {1017, "bonus.jpg"},
        {1020, "bonus.jpg"},
        {4242, "bonus.jpg"},
    };
    auto* manager = ItemManager::getInstance();
    for (const auto& c : cases) {
        EXPECT_EQ(manager->getItemFileName(static_cast<ItemManager::ItemType>(c.first)), c.second) << c.first;
    }
    // These names are checked directly. The clock2 and bottle_ex pictures are not returned for any
    // id in the list above.
    EXPECT_EQ(ItemManager::fileName::SWORD_BLEU, "sword_blue.jpg");
    EXPECT_EQ(ItemManager::fileName::CLOCK2, "clock2.jpg");
    EXPECT_EQ(ItemManager::fileName::BOTTLE_EX, "bottle_ex.jpg");
}

TEST_F(DataTest, ItemRecordsStandAtTheirIds) {
    auto* manager = ItemManager::getInstance();
    EXPECT_EQ(manager->getItem(ItemManager::COIN1)->getId(), "1001");
    EXPECT_EQ(manager->getItem(ItemManager::BONUS_8)->getItemId(), 1020);
    // Compares pointers: the manager hands out the same record each time for an item in the table.
    EXPECT_EQ(manager->getItem(ItemManager::BONUS_8), manager->getItem(ItemManager::BONUS_8));
    EXPECT_FALSE(manager->getItem(ItemManager::BOTTLE)->isGet());

    // The records read the table afresh: a reset shows through at once.
    table("Item.csv")->setValue("1005", "isGet", "1");
    EXPECT_TRUE(manager->getItem(ItemManager::BOTTLE)->isGet());
}

TEST_F(DataTest, ItemsOutsideTheTableGiveFreshRecordsThatReadAsSet) {
    // A table without rows, one with a single row, and one whose rows are not in id order, where
    // finding a record by its position would give the wrong one.
    for (const std::string package :
         {"id,isGet,isUse", "id,isGet,isUse\n1001,0,0", "id,isGet,isUse\n1002,0,0\n1001,0,0"}) {
        SCOPED_TRACE(package);
        usePackage({{"Item.csv", package}});
        // The manager and the table may still hold the previous package's rows, so both are
        // dropped before the next one is read.
        restart();
        auto* manager = ItemManager::getInstance();
        for (int id : {0, 1000, 1002, 1020, 1021}) {
            auto* item = manager->getItem(static_cast<ItemManager::ItemType>(id));
            EXPECT_EQ(item->getItemId(), id);
            // The expected flag follows from the table: 1002 is absent from the second package and
            // reads as set, but present in the third, where its 0 is read.
            const bool inTable = table("Item.csv")->getIndexByID(std::to_string(id)) >= 0;
            EXPECT_EQ(item->isGet(), !inTable) << id;
        }
    }
}

TEST_F(DataTest, WithoutAGameSceneTheForwardsDoNothing) {
    // No scene has been built: there is no inventory bar to hand anything to.
    auto* manager = ItemManager::getInstance();
    manager->addItem(ItemManager::HAMMER);
    manager->removeItem(ItemManager::HAMMER);
    manager->loadTexture();
    // Without a bar the queries still answer, with an empty selection, a count of zero and the
    // origin as position.
    EXPECT_EQ(manager->getCurrentItemType(), ItemManager::NONE);
    EXPECT_EQ(manager->getCurrentItemCount(), 0);
    EXPECT_EQ(manager->getItemPosition(ItemManager::HAMMER), stage::Vec2(0, 0));
    // Adding and removing through the manager must not touch the item's flags in the table either.
    EXPECT_FALSE(manager->getItem(ItemManager::HAMMER)->isGet());
    EXPECT_FALSE(manager->getItem(ItemManager::HAMMER)->isUse());
    EXPECT_TRUE(savedFiles().empty());
}

}  // namespace
