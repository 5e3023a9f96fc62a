// Shorthands the rooms' redraws read the game state through.
#pragma once

#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "stage/Node.h"

namespace RoomState {

inline bool got(ItemManager::ItemType type) { return ItemManager::getInstance()->getItem(type)->isGet(); }
inline bool used(ItemManager::ItemType type) { return ItemManager::getInstance()->getItem(type)->isUse(); }
inline bool done(ProgressManager::ConditionType type) {
    return ProgressManager::getInstance()->getCondition(type)->isComplate();
}
// Tolerates a child the layout lacks.
inline void setShown(stage::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace RoomState
