/*
 * Splits, joins and replaces text by scanning with find, and parses integers without exceptions.
 * Splitting undoes joining for a one-character separator that occurs in no item, except that an
 * empty list joins to "" and splits back to one empty piece.
 */
#include "Common/Common.h"

#include <cctype>
#include <climits>

namespace Kest {
namespace Common {

std::vector<std::string> splitString(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    // An empty delimiter would match at start every time without moving it, and the loop below
    // would not end.
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    std::string::size_type start = 0;
    for (;;) {
        const auto found = text.find(delimiter, start);
        if (found == std::string::npos) break;
        pieces.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string joinStrings(const std::vector<std::string>& items, const std::string& separator) {
    std::string joined;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += separator;
        joined += items[i];
    }
    return joined;
}

std::string replaceString(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    std::string result;
    std::string::size_type start = 0;
    for (;;) {
        // Replacing "aa" by "b" in "aaa" matches at 0, resumes at 2 and copies the last "a",
        // giving "ba".
        const auto found = text.find(from, start);
        if (found == std::string::npos) break;
        result.append(text, start, found - start);
        result += to;
        start = found + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

int stoi(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate in a wider type and stop growing once past int's range.
    long long value = 0;
    // The negative side reaches one further: "-2147483648" passes whole, while "2147483648" is cut
    // to 2147483647.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // The value multiplied here is at most about 2.1 billion, so long long holds the result;
        // later digits are read but no longer counted.
        if (value <= limit) value = value * 10 + (text[i] - '0');
    }
    if (value > limit) value = limit;
    return static_cast<int>(negative ? -value : value);
}

}  // namespace Common
}  // namespace Kest
