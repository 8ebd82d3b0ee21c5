// The game's text faces: "ＭＳ ゴシック" at 48 and 96 pixels resolves to the installed Japanese
// gothic face, which has a glyph of its own for every character the game draws (the brackets, the
// weapon names, the infinity sign, the katakana of the result line).
#include <string>
#include <vector>

#include "games/kadrun/GameState.h"
#include "games/kadrun/Scenes.h"
#include "games/kadrun/Soldier.h"
#include "games/kadrun/Status.h"
#include "tests/games/kadrun/KadrunFixture.h"

#include "platform/base/Text.h"
#include "platform/font/Font.h"

namespace {

namespace pf = platform::font;

std::u32string CodePoints(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < utf8.size(); ++k) cp = cp << 6 | (utf8[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

class Text : public kadrun_test::GameTest {
protected:
    // Every text drawn by the menu, the status panel with each weapon in each slot, and the result.
    std::vector<std::string> DrawnTexts() {
        Frame();  // the menu
        for (int type = 1; type <= kWeaponTypes; ++type) {
            TheSoldier.Arm(TheSoldier.weaponA, type);
            TheSoldier.Arm(TheSoldier.weaponB, type);
            DrawStatusPanel(kSceneBattle);
        }
        DrawResult();
        return facades.draw.Texts();
    }
};

TEST_F(Text, GothicFaceAt48And96PixelsHasEveryCharacterTheGameDraws) {
    const std::vector<std::string> texts = DrawnTexts();
    std::string all;
    for (const std::string& t : texts) all += t;
    for (const char* expected : {"『", "石礫", "∞", "スペースキー"}) ASSERT_NE(all.find(expected), std::string::npos);
    for (int size : {48, 96}) {
        pf::Font* font = pf::OpenFont("ＭＳ ゴシック", size, 0, false);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(pf::FamilyName(font), "IPAGothic") << pf::FilePath(font);
        for (const std::string& text : texts) {
            const std::string utf8 = platform::base::Cp932ToUtf8(text);
            for (char32_t c : CodePoints(utf8))
                if (c > U' ') {
                    EXPECT_TRUE(pf::HasGlyph(font, c)) << "U+" << std::hex << int(c) << " in " << utf8;
                }
        }
        pf::CloseFont(font);
    }
}

}  // namespace
