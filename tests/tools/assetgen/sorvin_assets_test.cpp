// Every file the side-view action game loads is in its working folder after a build, at the sizes
// and with the cells the game draws from, and its stages hold what the rules need.
#include <gtest/gtest.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/tools/assetgen/AssetFiles.h"

namespace {

const std::string kData = std::string(SORVIN_WORKING_DIR) + "/data/";

struct Png {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<uint8_t> rgba;
    uint8_t Alpha(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
    // Opaque pixels in a box.
    int Ink(int x, int y, int w, int h) const {
        int n = 0;
        for (int j = y; j < y + h && j < height; ++j)
            for (int i = x; i < x + w && i < width; ++i) n += Alpha(i, j) >= 128;
        return n;
    }
};

bool ReadPng(const std::string& path, Png* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    out->alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out->width = int(image.width);
    out->height = int(image.height);
    out->rgba.resize(PNG_IMAGE_SIZE(image));
    bool ok = png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The ledges: runs of cells one can stand on (a solid or bridge cell under an open one), and which of them the
// heroine reaches from the lowest: walking and jumping across gaps of up to two cells, jumping up at
// most three rows (her jump rises 108 pixels) onto a bridge above or beside her or onto a block
// beside her, and dropping to any run below within two cells.
struct Ledge {
    int row, first, last;
    bool bridge;
};

std::vector<Ledge> StandingRuns(const std::vector<uint8_t>& s) {
    std::vector<Ledge> runs;
    for (int r = 1; r < 14; ++r)
        for (int c = 0; c < 50;) {
            auto standable = [&](int k) {
                uint8_t v = s[r * 50 + k], above = s[(r - 1) * 50 + k];
                return v <= 2 && above >= 2 && !(v == 2 && above == 2);
            };
            if (!standable(c)) {
                ++c;
                continue;
            }
            Ledge run{r, c, c, s[r * 50 + c] == 2};
            while (c + 1 < 50 && standable(c + 1) && (s[r * 50 + c + 1] == 2) == run.bridge) run.last = ++c;
            runs.push_back(run);
            ++c;
        }
    return runs;
}

std::vector<bool> ReachedRuns(const std::vector<Ledge>& runs) {
    std::vector<bool> reached(runs.size(), false);
    int lowest = 0;
    for (const Ledge& r : runs) lowest = std::max(lowest, r.row);
    std::vector<size_t> todo;
    for (size_t i = 0; i < runs.size(); ++i)
        if (runs[i].row == lowest) reached[i] = true, todo.push_back(i);
    while (!todo.empty()) {
        const Ledge a = runs[todo.back()];
        todo.pop_back();
        for (size_t i = 0; i < runs.size(); ++i) {
            const Ledge& b = runs[i];
            int gap = std::max(b.first - a.last, a.first - b.last) - 1;  // < 0 when they overlap
            int up = a.row - b.row;
            bool ok = up < 0 ? gap <= 2 : up == 0 ? gap <= 2 : up <= 3 && (b.bridge ? gap <= 1 : gap >= -1 && gap <= 1);
            if (ok && !reached[i]) reached[i] = true, todo.push_back(i);
        }
    }
    return reached;
}

}  // namespace

TEST(SorvinAssets, ImagesHaveTheSizesTheGameDrawsFrom) {
    struct Case {
        const char* file;
        int width, height;  // at least
    } cases[] = {
        {"font.png", 64, 56},    {"logo.png", 256, 128}, {"sky.png", 400, 225},   {"chip.png", 32 * 12, 32},
        {"title.png", 256, 128}, {"menu.png", 256, 64},  {"chara.png", 256, 384}, {"creators.png", 256, 64},
        {"hpbar.png", 128, 32},  {"tree.png", 256, 256},
    };
    for (const Case& k : cases) {
        Png p;
        ASSERT_TRUE(ReadPng(kData + k.file, &p)) << k.file;
        EXPECT_GE(p.width, k.width) << k.file;
        EXPECT_GE(p.height, k.height) << k.file;
        EXPECT_TRUE(p.alpha) << k.file << " has no alpha channel";
    }
    Png sky, logo;
    ASSERT_TRUE(ReadPng(kData + "sky.png", &sky));
    EXPECT_EQ(sky.Ink(0, 0, 400, 225), 400 * 225) << "the sky is drawn without a key and must be opaque";
    ASSERT_TRUE(ReadPng(kData + "logo.png", &logo));
    EXPECT_EQ(logo.Alpha(0, 0), 0) << "the logo is keyed on its top-left pixel, which must be its clear background";
}

TEST(SorvinAssets, EverySpriteCellAndGlyphHasInk) {
    Png chara, font, hpbar;
    ASSERT_TRUE(ReadPng(kData + "chara.png", &chara));
    ASSERT_TRUE(ReadPng(kData + "font.png", &font));
    ASSERT_TRUE(ReadPng(kData + "hpbar.png", &hpbar));
    std::vector<std::pair<int, int>> cells = {{0, 0},   {0, 32},   {32, 32}, {64, 32}, {0, 64},   {32, 64}, {32, 128},
                                              {0, 160}, {32, 160}, {0, 192}, {0, 288}, {32, 288}, {32, 352}};
    for (int w = 0; w < 4; ++w)
        cells.push_back({32 * w, 224}), cells.push_back({32 * w, 256}), cells.push_back({32 * w, 320});
    for (int k = 0; k < 6; ++k) {
        cells.push_back({128, 64 * k});
        for (int i = 0; i < 3; ++i) cells.push_back({128 + 32 * i, 64 * k + 32});
    }
    for (auto [x, y] : cells)
        EXPECT_GT(chara.Ink(x, y, 32, 32), 20) << "sprite cell (" << x << ", " << y << ") is empty";
    for (int g = 0; g < 36; ++g) EXPECT_GT(font.Ink((g % 8) * 8, (g / 8) * 8, 8, 8), 8) << "glyph " << g;
    EXPECT_GT(font.Ink((55 % 8) * 8, (55 / 8) * 8, 8, 8), 4) << "the legend's separator glyph";
    // A cell is drawn alone: nothing of a sprite or a scenery tile may run on into the cell beside it.
    Png chip;
    ASSERT_TRUE(ReadPng(kData + "chip.png", &chip));
    auto crossings = [](const Png& p, int from) {
        int n = 0;
        for (int x = from; x < p.width; x += 32)
            for (int y = 0; y < p.height; ++y) n += p.Alpha(x - 1, y) && p.Alpha(x, y);
        return n;
    };
    EXPECT_EQ(crossings(chara, 32), 0) << "sprites running into the next cell";
    EXPECT_EQ(crossings(chip, 96), 0) << "scenery tiles running into the next tile";
    // The bars under the frame must show through its windows.
    EXPECT_EQ(hpbar.Ink(28, 12, 64, 16), 0) << "health window";
    EXPECT_EQ(hpbar.Ink(38, 0, 56, 8), 0) << "time window";
}

TEST(SorvinAssets, EffectsAreShortPcmWaves) {
    for (const char* name : {"attack", "damage", "explode", "fire", "get", "hit", "jump", "select"}) {
        std::vector<uint8_t> b = ReadBytes(kData + name + ".wav");
        ASSERT_GE(b.size(), 44u) << name;
        auto u32 = [&](size_t o) { return uint32_t(b[o] | b[o + 1] << 8 | b[o + 2] << 16 | uint32_t(b[o + 3]) << 24); };
        auto u16 = [&](size_t o) { return uint16_t(b[o] | b[o + 1] << 8); };
        EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0) << name;
        EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0) << name;
        EXPECT_EQ(u16(20), 1) << name;
        EXPECT_EQ(u16(34), 16) << name;
        uint32_t rate = u32(24), frame = u16(32), data = u32(40);
        EXPECT_EQ(data, b.size() - 44) << name;
        double seconds = double(data) / frame / rate;
        EXPECT_GT(seconds, 0.03) << name;
        EXPECT_LT(seconds, 1.0) << name;
    }
}

TEST(SorvinAssets, MusicLoopsWithinItsLengthAndTheEndingFitsItsScene) {
    struct Case {
        const char* file;
        bool loops;
        double minSeconds, maxSeconds;
    } cases[] = {{"bgm1.ogg", true, 60, 600}, {"bgm2.ogg", false, 2, 6.0}};
    for (const Case& k : cases) {
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen((kData + k.file).c_str(), &vf), 0) << k.file;
        long rate = ov_info(&vf, -1)->rate;
        ogg_int64_t frames = ov_pcm_total(&vf, -1);
        std::map<std::string, long> tags;
        vorbis_comment* vc = ov_comment(&vf, -1);
        for (int i = 0; i < vc->comments; ++i) {
            std::string c = vc->user_comments[i];
            size_t eq = c.find('=');
            if (eq != std::string::npos) tags[c.substr(0, eq)] = std::atol(c.c_str() + eq + 1);
        }
        ov_clear(&vf);
        double seconds = double(frames) / rate;
        EXPECT_GE(seconds, k.minSeconds) << k.file;
        EXPECT_LE(seconds, k.maxSeconds) << k.file;
        if (!k.loops) {
            EXPECT_EQ(tags.count("LOOPSTART") + tags.count("LOOPEND"), 0u) << k.file;
            continue;
        }
        ASSERT_TRUE(tags.count("LOOPSTART") && tags.count("LOOPEND")) << k.file;
        EXPECT_GE(tags["LOOPSTART"], 0);
        EXPECT_GT(tags["LOOPEND"], tags["LOOPSTART"]);
        EXPECT_LE(int64_t(tags["LOOPEND"]) * rate / 1000, frames) << "the loop end lies past the end of " << k.file;
        EXPECT_GE((tags["LOOPEND"] - tags["LOOPSTART"]) / 1000.0, 60.0) << "the loop itself lasts a minute";
        asset_test::Sound music;
        ASSERT_TRUE(asset_test::ReadOgg(kData + k.file, &music));
        asset_test::ExpectSeamlessLoop(music, k.file);
        EXPECT_LT(music.Peak(), 0.95f) << k.file << " clips";
    }
}

TEST(SorvinAssets, StagesHaveASolidFloorSpawnCellsTilesToDrawAndBridgesInReach) {
    Png chip;
    ASSERT_TRUE(ReadPng(kData + "chip.png", &chip));
    std::vector<std::vector<uint8_t>> stages;
    for (int n = 1; n <= 4; ++n) {
        std::string name = "stage" + std::to_string(n) + ".dat";
        std::vector<uint8_t> s = ReadBytes(kData + name);
        ASSERT_EQ(s.size(), 700u) << name;
        for (int c = 0; c < 50; ++c) EXPECT_LT(s[13 * 50 + c], 2) << name << ": bottom row, column " << c << " is open";
        int spawn = 0, platforms = 0;
        for (uint8_t v : s) {
            spawn += v >= 3;
            platforms += v == 2;
            if (v != 255) {
                EXPECT_LE(32 * (v + 1), chip.width) << name << ": tile " << int(v) << " has no picture";
            }
        }
        EXPECT_GE(spawn, 100) << name;
        EXPECT_GT(platforms, 0) << name;
        for (const auto& other : stages) EXPECT_NE(other, s) << name << " repeats an earlier stage";
        std::vector<Ledge> runs = StandingRuns(s);
        std::vector<bool> reached = ReachedRuns(runs);
        for (size_t i = 0; i < runs.size(); ++i) {
            if (!runs[i].bridge) continue;
            EXPECT_TRUE(reached[i]) << name << ": the bridge in row " << runs[i].row << ", columns " << runs[i].first
                                    << ".." << runs[i].last << " cannot be reached";
        }
        stages.push_back(s);
    }
}

TEST(SorvinAssets, IconResourceIsASmallPng) {
    Png icon;
    ASSERT_TRUE(ReadPng(std::string(SORVIN_RESOURCE_DIR) + "/icon.png", &icon));
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.height, 32);
    EXPECT_TRUE(icon.alpha);
}
