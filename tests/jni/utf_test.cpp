// Text crossing to and from Java: UTF-8 to UTF-16 and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jni/Utf.h"

using stage::jni::utf16ToUtf8;
using stage::jni::utf8ToUtf16;

namespace {

// One conversion with both of its sides. The validity test checks it in both directions, the
// invalid-bytes test takes utf8 as the input and the surrogate test takes utf16, so the expected
// side depends on which table the row sits in.
struct Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

const std::vector<Case>& validCases() {
    // The row with a NUL gives its length of 3, because a string built from the bare literal would
    // stop at the NUL and hold only "a".
    static const std::vector<Case> cases = {
        {"empty", "", u""},
        {"ascii", "OK", u"OK"},
        {"a NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two-byte", "\xC3\xA9", u"\u00E9"},
        {"Chinese", "\xE6\x9A\x82\xE6\x97\xA0\xE5\xB9\xBF\xE5\x91\x8A\xE3\x80\x82", u"\u6682\u65E0\u5E7F\u544A\u3002"},
        {"last of the basic plane", "\xEF\xBF\xBF", u"\uFFFF"},
        {"four-byte", "\xF0\x9F\x8D\xAA", u"\U0001F36A"},
        {"highest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"mixed", "x\xF0\x9F\x8D\xAA\xE5\xA7\x9C\n", u"x\U0001F36A\u59DC\n"},
    };
    return cases;
}

}  // namespace

TEST(UtfTest, ValidTextRoundTrips) {
    for (const auto& c : validCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8);
    }
}

// A cut-off sequence yields one U+FFFD for the bytes that could still have begun a character, and
// the byte that broke it is read afresh: E6 9A then "x" gives U+FFFD and "x". In E0 80 AF the 80
// cannot follow E0, so each of the three bytes gets its own.
TEST(UtfTest, InvalidBytesBecomeReplacementCharacters) {
    const std::vector<Case> cases = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"two stray continuations", "\x80\xBF", u"\uFFFD\uFFFD"},
        {"bytes never used", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"overlong two-byte", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"overlong four-byte", "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated at the end", "ok\xE6\x9A", u"ok\uFFFD"},
        {"truncated four-byte at the end", "\xF0\x9F\x8D", u"\uFFFD"},
        {"truncated before ascii", "\xE6\x9Ax", u"\uFFFDx"},
        {"truncated before a new lead", "\xF0\x9F\xE6\x9A\x82", u"\uFFFD\u6682"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(UtfTest, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::vector<Case> cases = {
        {"lone high", "a\xEF\xBF\xBD" "b", std::u16string(u"a") + char16_t(0xD800) + u"b"},
        {"lone low", "\xEF\xBF\xBD", std::u16string(1, char16_t(0xDC00))},
        {"high at the end", "x\xEF\xBF\xBD", std::u16string(u"x") + char16_t(0xDBFF)},
        {"two highs then a low", "\xEF\xBF\xBD\xF0\x90\x80\x80",
         std::u16string{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8);
    }
}
