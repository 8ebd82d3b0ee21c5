// Shift-JIS (code page 932) text, the system's own, and UTF-8 at the edges (window title, fonts,
// message box, file names). Any thread.
#pragma once
#include <string>
#include <string_view>

namespace platform::base {

// CP932 bytes to UTF-8. Bytes that do not convert become U+FFFD; never fails.
std::string Cp932ToUtf8(std::string_view sjis);

// UTF-8 to CP932. Characters without a CP932 form become '?'; never fails.
std::string Utf8ToCp932(std::string_view utf8);

// A path as the system writes it (CP932, '\' or '/' separators) to a UTF-8 path with '/'.
// The conversion runs first so that a trail byte 0x5C of a double-byte character is not a separator.
std::string SystemPathToUtf8(std::string_view sjisPath);

// True when byte b is a CP932 lead byte (0x81..0x9F, 0xE0..0xFC).
inline bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Length of s cut to at most max bytes without splitting a double-byte character.
size_t Cp932CutLength(std::string_view s, size_t max);

}  // namespace platform::base
