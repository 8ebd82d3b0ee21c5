// Every resource the scrolling battle game embeds, as the build makes it: the sheet with a weapon
// icon in each of its cells and both soldier frames on the background its top-left pixel keys out,
// the six effects, and the music with loop tags that loops without a click; nothing clips.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/tools/assetgen/AssetFiles.h"

namespace {

using namespace asset_test;

const std::string kDir = std::string(KADRUN_RESOURCE_DIR) + "/";

TEST(KadrunAssets, SheetHoldsEveryCellOnTheKeyedBackground) {
    Png sheet;
    ASSERT_TRUE(ReadPng(kDir + "texture.png", &sheet));
    ASSERT_GE(sheet.width, 48 * 9);
    ASSERT_GE(sheet.height, 96 + 72);
    // The game keys out the colour of the top-left pixel (colour key 0x00FFFFFF).
    const uint32_t key = sheet.At(0, 0);
    EXPECT_EQ(key >> 24, 0xFFu) << "the background is not opaque";
    struct Cell {
        const char* what;
        int x, y, w, h;
    };
    std::vector<Cell> cells = {{"soldier", 0, 96, 48, 72}, {"soldier hit", 48, 96, 48, 72}};
    for (int t = 1; t <= 8; ++t) cells.push_back({"weapon icon", 48 * t, 0, 48, 48});
    for (const Cell& c : cells) {
        int ink = 0;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) ink += sheet.At(x, y) != key;
        EXPECT_GT(ink, c.w * c.h / 10) << c.what << " at (" << c.x << ", " << c.y << ") is nearly empty";
        EXPECT_LT(ink, c.w * c.h) << c.what << " at (" << c.x << ", " << c.y << ") has no keyed background";
        // Drawn alone, a cell shows nothing of its neighbours: its corners are background.
        for (auto [x, y] :
             {std::pair{c.x, c.y}, {c.x + c.w - 1, c.y}, {c.x, c.y + c.h - 1}, {c.x + c.w - 1, c.y + c.h - 1}})
            EXPECT_EQ(sheet.At(x, y), key)
                << c.what << " at (" << c.x << ", " << c.y << "): corner (" << x << ", " << y << ")";
    }
    EXPECT_EQ(sheet.At(0, 0), sheet.At(47, 47)) << "the unused first cell is not background";
    Png icon;
    ASSERT_TRUE(ReadPng(kDir + "icon.png", &icon));
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.height, 32);
}

TEST(KadrunAssets, EffectsAreShortAndMusicLoopsSeamlessly) {
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "se" + std::to_string(n) + ".wav";
        Sound e;
        ASSERT_TRUE(ReadWave(kDir + name, &e));
        EXPECT_GT(e.Frames(), size_t(e.rate / 50)) << name;
        EXPECT_LT(e.Frames(), size_t(e.rate)) << name << " lasts a second or more";
        EXPECT_GT(e.Peak(), 0.2f) << name << " is too quiet";
        EXPECT_LT(e.Peak(), 0.95f) << name << " clips";
    }
    Sound music;
    ASSERT_TRUE(ReadOgg(kDir + "bgm.ogg", &music));
    EXPECT_EQ(music.channels, 2);
    ExpectSeamlessLoop(music, "bgm.ogg");
    EXPECT_GE((music.tags["LOOPEND"] - music.tags["LOOPSTART"]) / 1000.0, 30.0) << "the loop is short";
    EXPECT_GT(music.Peak(), 0.2f) << "the music is too quiet";
    EXPECT_LT(music.Peak(), 0.95f) << "the music clips";
}

}  // namespace
