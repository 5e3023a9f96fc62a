/*
 * Builds numbered names without padding: ITEM(3) gives "item3" and NUMBER(12) gives
 * "number_12.png".
 */
#include "Constants/Constants.h"

namespace Constants {

std::string ItemListLayer::ITEM(int n) { return "item" + std::to_string(n); }

std::string BonusListLayer::NUMBER(int n) { return "number_" + std::to_string(n) + ".png"; }

}  // namespace Constants
