// Small string helpers shared by the tables and the rest of the game.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

namespace Kest {
namespace Common {

// The pieces between the delimiters, plus whatever follows the last one, so
// "" gives {""} and "a," gives {"a", ""}. An empty delimiter gives {text}.
std::vector<std::string> splitString(const std::string& text, const std::string& delimiter);

std::string joinStrings(const std::vector<std::string>& items, const std::string& separator);

// Left to right; the search goes on behind each inserted text, so `to` may
// contain `from`. An empty `from` leaves the text as it is.
std::string replaceString(const std::string& text, const std::string& from, const std::string& to);

template <class T>
std::string to_string(T value) {
    static_assert(std::is_integral<T>::value || std::is_enum<T>::value, "integers and enumerations only");
    if constexpr (std::is_enum<T>::value) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return std::to_string(value);
    }
}

// Leading white space, an optional sign, then decimal digits up to the first
// other character. No number gives 0; a number beyond int is clamped to
// INT_MAX or INT_MIN. Never throws.
int stoi(const std::string& text);

}  // namespace Common
}  // namespace Kest
