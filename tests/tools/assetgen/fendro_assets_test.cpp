// Every file the saucer game loads is in its working folder after a build: the glow sprite keyed on
// opaque black, the four effects, the music with loop tags that loops without a click, and sounds
// loud enough to hear whose peaks together stay below full scale, as all five can sound at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/tools/assetgen/AssetFiles.h"

namespace {

using namespace asset_test;

const std::string kDir = std::string(FENDRO_WORKING_DIR) + "/";

TEST(FendroAssets, GlowSpriteIsGreyOnTheKeyedBlack) {
    Png ufo;
    ASSERT_TRUE(ReadPng(kDir + "image/ufo.png", &ufo));
    ASSERT_EQ(ufo.width, 64);
    ASSERT_EQ(ufo.height, 64);
    // The game keys out opaque black (0xFF000000): all of the square outside the glow is exactly that.
    int outside = 0, keyed = 0, coloured = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t p = ufo.At(x, y);
            const uint8_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            coloured += r != g || g != b;  // every glow and mark takes its colour from the tint alone
            if (std::hypot(x + 0.5 - 32, y + 0.5 - 32) > 32) ++outside, keyed += p == 0xFF000000u;
        }
    EXPECT_EQ(keyed, outside) << "pixels outside the glow that the colour key does not clear";
    EXPECT_EQ(coloured, 0) << "pixels that are not grey";
    EXPECT_GE(ufo.At(32, 32), 0xFFF0F0F0u) << "the centre is not near white";
    EXPECT_LT(ufo.At(32, 2) & 0xFF, ufo.At(32, 16) & 0xFF) << "the glow does not fade towards its rim";
    Png icon;
    ASSERT_TRUE(ReadPng(std::string(FENDRO_RESOURCE_DIR) + "/icon.png", &icon));
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.height, 32);
}

TEST(FendroAssets, MusicLoopsSeamlesslyAndNothingClipsTogether) {
    Sound music;
    ASSERT_TRUE(ReadOgg(kDir + "sound/gw.ogg", &music));
    EXPECT_EQ(music.channels, 2);
    // This library repeats a sound only when its file carries loop tags.
    ExpectSeamlessLoop(music, "gw.ogg");
    EXPECT_GE((music.tags["LOOPEND"] - music.tags["LOOPSTART"]) / 1000.0, 30.0) << "the loop is short";
    float sum = music.Peak();
    EXPECT_GT(music.Peak(), 0.2f) << "the music is too quiet";
    for (const char* name : {"ufoAtc1.wav", "ufoAtc2.wav", "getP.wav", "getB.wav"}) {
        Sound e;
        ASSERT_TRUE(ReadWave(kDir + "sound/" + name, &e));
        EXPECT_EQ(e.channels, 1) << name;
        EXPECT_GT(e.Frames(), size_t(e.rate / 30)) << name;
        EXPECT_LT(e.Frames(), size_t(e.rate)) << name << " lasts a second or more";
        EXPECT_GT(e.Peak(), 0.1f) << name << " is too quiet";
        sum += e.Peak();
    }
    // The music, the beam's last note under the alarm of the lock, and a person and a bomb caught
    // in one frame: together below full scale.
    EXPECT_LT(sum, 0.98f) << "the five sounds' peaks add up to " << sum;
}

}  // namespace
