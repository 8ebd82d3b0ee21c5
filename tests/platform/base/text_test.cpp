#include "platform/base/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::base;

TEST(Text, Cp932RoundTripsThroughUtf8) {
    const std::string sjis = "\x83\x58\x83\x65\x81\x5B\x83\x57 1";  // "ステージ 1"
    EXPECT_EQ(Cp932ToUtf8(sjis), "ステージ 1");
    EXPECT_EQ(Utf8ToCp932("ステージ 1"), sjis);
    EXPECT_EQ(Cp932ToUtf8("\x83"), "\xEF\xBF\xBD");  // a cut character becomes U+FFFD
}

TEST(Text, PathSeparatorsConvertAfterTheText) {
    // 0x95 0x5C is one character whose trail byte equals '\': it must stay a character.
    EXPECT_EQ(SystemPathToUtf8("Data\\\x95\x5C.dat"), "Data/表.dat");
    EXPECT_EQ(SystemPathToUtf8("./data/stage1.dat"), "./data/stage1.dat");
}

TEST(Text, CutNeverSplitsADoubleByteCharacter) {
    struct Case {
        std::string s;
        size_t max, expected;
    } cases[] = {
        {"abcdef", 4, 4},     {"ab\x83\x58", 3, 2},  // the cut would fall inside the character
        {"ab\x83\x58", 4, 4}, {"ab\x83", 10, 2},     // a lone lead byte at the end is dropped
        {"", 5, 0},           {"\x83\x58\x83\x58", 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp932CutLength(c.s, c.max), c.expected) << c.s.size() << " " << c.max;
}

}  // namespace
