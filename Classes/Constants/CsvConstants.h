// The three progress tables and their column names.
#pragma once

#include <string>

namespace CsvConstants {

namespace FileName {
inline const std::string HINT = "Hint.csv";
inline const std::string ITEM = "Item.csv";
inline const std::string CONDITION = "Condition.csv";
}  // namespace FileName

namespace Keys {
inline const std::string ID = "id";
namespace Hint {
inline const std::string TEXT = "text";
inline const std::string CONDITION_ID = "conditionId";
inline const std::string CONDITION_KEY = "conditionKey";
inline const std::string IS_OPEN = "isOpen";
}  // namespace Hint
namespace Item {
inline const std::string IS_GET = "isGet";
inline const std::string IS_USE = "isUse";
}  // namespace Item
namespace Condition {
// Misspelled as the saved tables' column is: a fixed name would not read old saves.
inline const std::string IS_COMPLATE = "isComplate";
}  // namespace Condition
}  // namespace Keys

}  // namespace CsvConstants
