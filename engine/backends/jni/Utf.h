// UTF-8 <-> UTF-16 for text crossing to and from Java. The VM's own UTF
// calls take modified UTF-8, which differs for U+0000 and for characters
// beyond the basic plane, so the bridge converts itself.
#pragma once

#include <string>
#include <string_view>

namespace stage::jni {

// Each byte sequence that is not valid UTF-8 (a stray continuation byte, a
// truncated or overlong sequence, a surrogate, a value past U+10FFFF)
// becomes one U+FFFD per maximal invalid part.
std::u16string utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace stage::jni
