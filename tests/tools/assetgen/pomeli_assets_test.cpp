// The files the mouse platform game loads, as the build leaves them in its working folder: sheets big
// enough for every rectangle the game cuts, the whiteness rules of its collision model (the game reads
// pure white pixels back from the screen as ground), sounds and loop points, and thirteen stages
// whose goals a walker moving by the game's rules can reach.
#include <gtest/gtest.h>
#include <unistd.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "Objects.h"
#include "Resources.h"
#include "kit/Kit.h"

namespace {

const std::string kDir = std::string(POMELI_WORKING_DIR) + "/";

struct Rgba {
    uint8_t r, g, b, a;
    bool White() const { return r == 255 && g == 255 && b == 255; }
    bool Black() const { return r == 0 && g == 0 && b == 0; }
};

struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgba At(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels that are drawn: black is the transparent colour, and a pixel without alpha is not drawn.
    bool Drawn(int x, int y) const {
        Rgba c = At(x, y);
        return c.a != 0 && !c.Black();
    }
};

Png Load(const std::string& name) {
    Png out;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::string path = kDir + "Graphic/" + name;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << " does not read as a PNG";
        return out;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) ADD_FAILURE() << path;
    png_image_free(&image);
    return out;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct Rect {
    int x, y, w, h;
};

// The tile rectangles of both tile sheets, for tiles 1 to 7.
const Rect kTiles[8] = {{0, 0, 0, 0},     {0, 0, 48, 48},   {48, 0, 48, 48}, {96, 0, 48, 48},
                        {144, 0, 48, 48}, {96, 48, 48, 48}, {0, 48, 48, 48}, {48, 48, 48, 48}};

TEST(PomeliAssets, EverySheetHoldsTheRectanglesTheGameCuts) {
    struct Sheet {
        const char* file;
        std::vector<Rect> rects;
    };
    const Sheet sheets[] = {
        {"pomeli.png",
         {{0, 0, 24, 24},
          {0, 24, 24, 24},
          {48, 0, 24, 24},
          {72, 0, 24, 24},
          {48, 24, 24, 24},
          {72, 24, 24, 24},
          {0, 48, 24, 24},
          {24, 48, 24, 24}}},
        {"fairy.png",
         {{0, 0, 16, 16}, {16, 0, 16, 16}, {32, 0, 16, 16}, {48, 0, 8, 8}, {0, 16, 16, 16}, {16, 16, 8, 8}}},
        {"object.png",
         {{0, 0, 48, 48},
          {48, 0, 48, 48},
          {96, 0, 48, 48},
          {144, 0, 48, 48},
          {192, 0, 24, 24},
          {216, 0, 24, 24},
          {240, 0, 96, 96},
          {0, 48, 48, 48},
          {48, 48, 48, 48},
          {96, 48, 48, 48}}},
        {"mapchip_b.png", std::vector<Rect>(kTiles + 1, kTiles + 8)},
        {"mapchip.png", std::vector<Rect>(kTiles + 1, kTiles + 8)},
        {"stage.png", {{0, 0, 48, 48}, {48, 0, 48, 48}, {96, 0, 48, 48}}},
        {"moji.png",
         {{360, 100, 38, 38}, {0, 100, 38, 38},    {40, 100, 38, 38},   {80, 100, 38, 38},   {120, 100, 38, 38},
          {160, 100, 38, 38}, {200, 100, 38, 38},  {240, 100, 38, 38},  {280, 100, 38, 38},  {320, 100, 38, 38},
          {400, 100, 26, 38}, {426, 100, 38, 38},  {0, 50, 300, 44},    {0, 150, 285, 80},   {0, 230, 210, 50},
          {0, 290, 140, 50},  {280, 150, 278, 80}, {250, 230, 250, 50}, {250, 290, 100, 50}, {250, 340, 180, 50}}},
        {"waku.png", {{0, 80, 330, 128}, {0, 215, 330, 128}, {0, 0, 256, 80}, {276, 0, 200, 80}}},
        {"title.png", {{60, 10, 630, 220}, {130, 230, 300, 120}, {300, 360, 400, 130}}},
    };
    for (const Sheet& s : sheets) {
        Png png = Load(s.file);
        for (const Rect& r : s.rects) {
            EXPECT_LE(r.x + r.w, png.width) << s.file << " rect at " << r.x << "," << r.y;
            EXPECT_LE(r.y + r.h, png.height) << s.file << " rect at " << r.x << "," << r.y;
            if (r.x + r.w > png.width || r.y + r.h > png.height) continue;
            int ink = 0, black = 0;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) {
                    ink += png.Drawn(x, y);
                    black += png.At(x, y).a != 0 && png.At(x, y).Black();
                }
            EXPECT_GT(ink, r.w * r.h / 20) << s.file << " rect at " << r.x << "," << r.y << " is nearly empty";
            // Black is the transparent colour: ink meant to show is never pure black.
            EXPECT_EQ(black, 0) << s.file << " rect at " << r.x << "," << r.y << " has pure black ink";
        }
    }
}

// Backgrounds are drawn at x = scroll / 12 (far) and scroll / 4 (near), y = -220, for scrolls down to
// the far end of a 2400-pixel world with the walker at the left of the screen.
TEST(PomeliAssets, BackgroundsCoverTheScreenAtEveryScroll) {
    const int widest = 2400 - 64;
    for (const char* far : {"mori_1.png", "iwa_1.png"}) {
        Png png = Load(far);
        EXPECT_GE(png.width, 640 + widest / 12) << far;
        EXPECT_GE(png.height, 220 + 480) << far;
        for (int y = 220; y < std::min(png.height, 700); ++y)
            for (int x = 0; x < png.width; ++x)
                if (!png.Drawn(x, y)) {
                    ADD_FAILURE() << far << " has a hole at " << x << "," << y;
                    y = png.height;
                    break;
                }
    }
    for (const char* near : {"mori_2.png", "iwa_2.png"}) {
        Png png = Load(near);
        EXPECT_GE(png.width, 640 + widest / 4) << near;
        EXPECT_GE(png.height, 220 + 480) << near;
    }
}

TEST(PomeliAssets, MaskTilesArePureWhereSolidAndBlackElsewhere) {
    Png mask = Load("mapchip_b.png");
    ASSERT_GE(mask.width, 192);
    for (int t = 1; t <= 7; ++t) {
        int white = 0, other = 0;
        for (int y = kTiles[t].y; y < kTiles[t].y + 48; ++y)
            for (int x = kTiles[t].x; x < kTiles[t].x + 48; ++x) {
                Rgba c = mask.At(x, y);
                if (c.White() && c.a == 255) ++white;
                else if (!c.Black()) ++other;
            }
        EXPECT_EQ(other, 0) << "tile " << t << " has pixels neither pure white nor black";
        EXPECT_GE(white, 48 * 16) << "tile " << t;
    }
}

// Everything drawn before the walker and the objects read the screen must hold no pure white, or it
// would be ground: the backgrounds, the walker, the objects.
TEST(PomeliAssets, NothingDrawnBeforeTheProbesIsPureWhite) {
    for (const char* file : {"mori_1.png", "mori_2.png", "iwa_1.png", "iwa_2.png", "pomeli.png", "object.png"}) {
        Png png = Load(file);
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x)
                if (png.At(x, y).a != 0 && png.At(x, y).White()) {
                    ADD_FAILURE() << file << " is pure white at " << x << "," << y;
                    y = png.height;
                    break;
                }
    }
}

TEST(PomeliAssets, VisibleTilesCoverTheMaskAndAreWhiteAlongTheirSides) {
    Png mask = Load("mapchip_b.png"), vis = Load("mapchip.png");
    ASSERT_GE(vis.width, 192);
    ASSERT_GE(vis.height, 96);
    // Rim depth where a side or the bottom faces open air: enough for a bullet (1.5 pixels a frame).
    // The top rims are what droppers land on: DroppersRestOnTheFirstWhiteOfEveryTile.
    const int kSide = 3;
    for (int t = 1; t <= 7; ++t) {
        const Rect& r = kTiles[t];
        auto solid = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < 48 && y < 48 && mask.At(r.x + x, r.y + y).White();
        };
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                Rgba v = vis.At(r.x + x, r.y + y);
                if (solid(x, y)) {
                    EXPECT_TRUE(vis.Drawn(r.x + x, r.y + y))
                        << "tile " << t << " leaves the mask showing at " << x << "," << y;
                } else {
                    EXPECT_FALSE(v.a != 0 && v.White())
                        << "tile " << t << " is white outside the ground at " << x << "," << y;
                }
            }
        if (t == 5 || t == 6) {  // ledge and block: a rim all round
            int bottom = 47;
            while (!solid(0, bottom)) --bottom;
            for (int y = 0; y <= bottom; ++y)
                for (int d = 0; d < kSide; ++d) {
                    EXPECT_TRUE(vis.At(r.x + d, r.y + y).White()) << "tile " << t << " left rim at " << d << "," << y;
                    EXPECT_TRUE(vis.At(r.x + 47 - d, r.y + y).White())
                        << "tile " << t << " right rim at " << 47 - d << "," << y;
                }
            for (int x = 0; x < 48; ++x)
                for (int d = 0; d < 2; ++d)
                    EXPECT_TRUE(vis.At(r.x + x, r.y + bottom - d).White()) << "tile " << t << " bottom rim at " << x;
        }
    }
}

// A dropper lands on the first white it reaches, but that frame's move carries it on by its speed
// before its step-up probes look for white again: a tile's top rim must reach that deep, or the
// dropper falls on through the fill. A dropper hangs at its cell's centre and falls straight down, so
// it probes the middle columns of the tiles below it (24, or 23 where the tile stands partly off the
// left of the screen at a fractional scroll). The game's own dropper, on the back screen with the
// real tiles drawn as a stage draws them (mask, then visible, a fill tile below), falls onto every
// surface tile from a table of heights up to the deepest fall the rims hold (five cells and more: 275
// pixels), and comes to rest with its feet on the column's first white, there to stay.
TEST(PomeliAssets, DroppersRestOnTheFirstWhiteOfEveryTile) {
    char back[4096];
    ASSERT_NE(getcwd(back, sizeof back), nullptr);
    ASSERT_EQ(chdir(kDir.c_str()), 0);
    LoadResources();
    ASSERT_EQ(chdir(back), 0);
    Png vis = Load("mapchip.png");
    constexpr int kLeft = 296, kTop = 400;  // the tile's corner on the screen
    constexpr int kDeepest = 275;
    std::vector<int> heights;
    for (int h = 0; h <= kDeepest; h += 5) heights.push_back(h);
    for (int cells = 1; cells * 48 <= kDeepest; ++cells)
        for (int d : {-1, 0, 1}) heights.push_back(cells * 48 + d);
    heights.push_back(kDeepest);
    struct TileCase {
        int tile, below;  // the tile kind and the fill tile under it (0: none)
    };
    for (TileCase k : {TileCase{2, 1}, TileCase{3, 1}, TileCase{4, 1}, TileCase{5, 0}, TileCase{6, 7}}) {
        const Rect& r = kTiles[k.tile];
        for (int col : {23, 24}) {
            int surface = 0;  // the first white row of the column, in the tile
            while (surface < 48 && !vis.At(r.x + col, r.y + surface).White()) ++surface;
            ASSERT_LT(surface, 48) << "tile " << k.tile << " column " << col << " has no white";
            for (int h : heights) {
                EnemyData d;
                d.Kind = kDropper;
                d.Active = true;
                d.Speed = 0;
                d.Falling() = true;
                d.X = kLeft + col;
                d.Y = kTop + surface - h - 24;  // the feet h pixels above the surface
                int rested = 0, frames = 0;
                for (; frames < 400 && rested < 10; ++frames) {
                    kit::DrawImage(kLeft, kTop, MaskTiles[k.tile], true);
                    kit::DrawImage(kLeft, kTop, VisibleTiles[k.tile], true);
                    if (k.below) kit::DrawImage(kLeft, kTop + 48, VisibleTiles[k.below], true);
                    const double y = d.Y;
                    d.Update(0, 0, -1000, -1000);
                    rested = d.Y == y && d.Speed == 0 ? rested + 1 : 0;
                }
                ASSERT_EQ(rested, 10) << "tile " << k.tile << " column " << col << " fall " << h
                                      << ": the dropper does not come to rest (feet at " << int(d.Y + 24) - kTop
                                      << " in the tile)";
                ASSERT_EQ(int(d.Y + 24) - kTop, surface)
                    << "tile " << k.tile << " column " << col << " fall " << h << ": it rests off the surface";
            }
        }
    }
}

// The light, drawn additively into the mask, makes ground where it is pure white; sparks and trails
// are drawn there too and must never make it, so each keeps blue at 0, and no background reaches
// 255 in blue (adding nothing to blue below 255 cannot give white).
TEST(PomeliAssets, LightIsWhiteInItsCoreAndSparksNeverMakeGround) {
    Png fairy = Load("fairy.png");
    ASSERT_GE(fairy.width, 56);
    int core = 0;
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 16; ++x) core += fairy.At(x, y).White();
    EXPECT_TRUE(fairy.At(8, 24).White() && fairy.At(7, 23).White());
    EXPECT_GE(core, 60) << "the light's white core is too small to stand on";
    for (Rect r : {Rect{48, 0, 8, 8}, Rect{16, 16, 8, 8}})
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) EXPECT_EQ(fairy.At(x, y).b, 0) << "effect pixel " << x << "," << y;
    for (const char* file : {"mori_1.png", "mori_2.png", "iwa_1.png", "iwa_2.png"}) {
        Png png = Load(file);
        int top = 0;
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x) top = std::max<int>(top, png.At(x, y).b);
        EXPECT_LT(top, 255) << file;
    }
}

struct Sound {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
    std::string loopStart;
};

Sound Decode(const std::string& name) {
    Sound s;
    OggVorbis_File vf;
    if (ov_fopen((kDir + "sound/" + name).c_str(), &vf) != 0) {
        ADD_FAILURE() << name << " does not open as Ogg Vorbis";
        return s;
    }
    s.rate = ov_info(&vf, -1)->rate;
    s.channels = ov_info(&vf, -1)->channels;
    if (const char* v = vorbis_comment_query(ov_comment(&vf, -1), "LOOPSTART", 0)) s.loopStart = v;
    for (;;) {
        float** pcm;
        int section;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < s.channels; ++c) s.samples.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return s;
}

// The game loops track 1 at 16,184 ms and track 2 at 92 ms, whatever the files say; the files carry
// the same points, and the sound just before the end runs on into the sound at the loop point.
TEST(PomeliAssets, MusicBoxTracksLoopSeamlesslyWhereTheGameLoopsThem) {
    struct Track {
        const char* file;
        int loopMs;
    };
    for (Track t : {Track{"m_1.ogg", 16184}, Track{"m_2.ogg", 92}}) {
        Sound s = Decode(t.file);
        ASSERT_EQ(s.channels, 2) << t.file;
        EXPECT_EQ(s.loopStart, std::to_string(t.loopMs)) << t.file;
        size_t frames = s.samples.size() / 2, loop = size_t(s.rate * t.loopMs / 1000);
        ASSERT_GT(frames, loop + s.rate * 5) << t.file << " is not much longer than its loop point";
        float peak = 0, step = 0;
        for (size_t i = 2; i < s.samples.size(); ++i) {
            peak = std::max(peak, std::fabs(s.samples[i]));
            step = std::max(step, std::fabs(s.samples[i] - s.samples[i - 2]));
        }
        EXPECT_LT(peak, 0.99f) << t.file << " clips";
        EXPECT_GT(peak, 0.2f) << t.file << " is too quiet";
        for (int c = 0; c < 2; ++c) {
            float jump = std::fabs(s.samples[loop * 2 + c] - s.samples[(frames - 1) * 2 + c]);
            EXPECT_LT(jump, std::max(0.02f, step * 0.5f)) << t.file << " clicks where it loops, channel " << c;
        }
    }
    EXPECT_FALSE(Decode("m_3.ogg").samples.empty());
}

struct Wave {
    int rate = 0;
    std::vector<float> samples;
};

Wave ReadWave(const std::string& name) {
    std::vector<uint8_t> b = ReadBytes(kDir + "sound/" + name);
    Wave w;
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
        ADD_FAILURE() << name << " is not a WAVE file";
        return w;
    }
    auto u32 = [&](size_t at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    };
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = u32(at + 4);
        if (!std::memcmp(&b[at], "fmt ", 4)) w.rate = int(u32(at + 12));
        if (!std::memcmp(&b[at], "data", 4))
            for (size_t i = at + 8; i + 1 < b.size() && i < at + 8 + size; i += 2)
                w.samples.push_back(int16_t(b[i] | b[i + 1] << 8) / 32768.f);
        at += 8 + size + (size & 1);
    }
    return w;
}

// se_2 (confirm) and se_4 (light) are started again in every frame a button is held, so their first
// frame is soft; every effect is short, audible and unclipped.
TEST(PomeliAssets, EffectsAreShortAndTheRepeatedOnesRiseSoftly) {
    for (int n = 1; n <= 5; ++n) {
        std::string name = "se_" + std::to_string(n) + ".wav";
        Wave w = ReadWave(name);
        ASSERT_GT(w.rate, 0) << name;
        float peak = 0, firstFrame = 0;
        for (size_t i = 0; i < w.samples.size(); ++i) {
            peak = std::max(peak, std::fabs(w.samples[i]));
            if (i < size_t(w.rate / 60)) firstFrame = std::max(firstFrame, std::fabs(w.samples[i]));
        }
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LT(peak, 0.95f) << name;
        EXPECT_LT(w.samples.size(), size_t(w.rate * 2)) << name;
        if (n == 2 || n == 4) {
            EXPECT_LT(firstFrame, peak * 0.45f) << name << " starts too hard to be replayed every frame";
        }
    }
}

// ---- Stages ----------------------------------------------------------------------------------------

struct StageMap {
    std::string name;
    std::vector<int16_t> tiles, objects;  // index 50 c + r
    int At(const std::vector<int16_t>& layer, int c, int r) const {
        return c < 0 || r < 0 || c >= 50 || r >= 50 ? 0 : layer[size_t(c) * 50 + r];
    }
};

StageMap ReadStage(const std::string& path) {
    StageMap s;
    s.name = path;
    std::vector<uint8_t> b = ReadBytes(kDir + path);
    EXPECT_EQ(b.size(), 10000u) << path;
    b.resize(10000);
    for (size_t i = 0; i < 2500; ++i) {
        s.tiles.push_back(int16_t(b[2 * i] | b[2 * i + 1] << 8));
        s.objects.push_back(int16_t(b[5000 + 2 * i] | b[5000 + 2 * i + 1] << 8));
    }
    return s;
}

std::vector<std::string> StageFiles() {
    std::vector<std::string> files;
    for (int k = 1; k <= 7; ++k) files.push_back("stage/stage1-" + std::to_string(k) + ".dat");
    for (int k = 1; k <= 6; ++k) files.push_back("stage/stage2-" + std::to_string(k) + ".dat");
    return files;
}

enum Kind { kStart = 1, kGoal = 2, kDropper = 3, kTurret = 4, kChaser = 7, kPatrol = 8, kStone = 10 };

// The world's collision: the mask tiles drawn at their cells.
struct World {
    const Png* mask;
    const StageMap* stage;
    bool Solid(int x, int y) const {
        if (x < 0 || y < 0 || x >= 2400 || y >= 2400) return false;
        int t = stage->At(stage->tiles, x / 48, y / 48);
        if (t < 1 || t > 7) return false;
        return mask->At(kTiles[t].x + x % 48, kTiles[t].y + y % 48).White();
    }
};

// The walker of the game in world pixels, moved with its rules: the feet probe before it moves,
// one pixel a frame, gravity, landing with up to four one-pixel steps up, and a wall seen by the
// probe in front of its head. The player chooses its direction while it stands (flicks) and may lay a
// bridge of lights: from the edge of the ground it stands on, a row of lights at its feet for up to
// four cells (the player paints them ahead of it). A fall longer than about five cells outruns the
// screen and is lost, as is touching a hazard where it waits.
struct Walker {
    int x;
    double y, speed;
    int dir;  // 0 stands, 1 right, 2 left
    bool left;
};

// One frame of the walker, as the game moves it, on a collision test solid(x, y); walkers stop at
// x below 48 or above rightEdge.
template <class Solid>
void Step(Walker& w, const Solid& solid, int rightEdge) {
    bool probe = solid(w.x, int(w.y + 48));
    if (w.dir == 1) w.left = false, w.x += 1;
    if (w.dir == 2) w.left = true, w.x -= 1;
    if (w.x < 48 || w.x > rightEdge) w.dir = 0;
    w.y += w.speed;
    w.speed += 0.2;
    if (probe) {
        w.speed = 0;
        for (int i = 0; i < 4; ++i)
            if (!solid(w.x, int(w.y - 47)) && solid(w.x, int(w.y + 47))) w.y -= 1;
    }
    if (solid(w.left ? w.x - 40 : w.x + 40, int(w.y - 48))) w.dir = 0;
}

struct Route {
    bool reached = false;
    int frames = 0, bridges = 0;
};

Route Walk(const StageMap& stage, const Png& mask) {
    World world{&mask, &stage};
    struct Hazard {
        int x, y, d;
    };
    std::vector<Hazard> hazards;
    int gx = -1, gy = -1, sx = -1, sy = -1;
    for (int c = 0; c < 50; ++c)
        for (int r = 0; r < 50; ++r) {
            int v = stage.At(stage.objects, c, r), x = 48 * c + 24, y = 48 * r + 24;
            if (v == kGoal) gx = x, gy = y;
            if (v == kStart) sx = 48 * c, sy = 48 * r;
            if (v == kTurret || v == kDropper || v == kStone) hazards.push_back({x, y, 32});
            if (v == kPatrol) hazards.push_back({x, y, 40});
        }
    struct State {
        Walker w;
        int bridgeRow, bridgeFrom, bridgeTo;  // bridgeRow < 0: none
        int frames, bridges;
    };
    auto key = [](const State& s) {
        const Walker& w = s.w;
        uint64_t k = uint64_t(w.x) | uint64_t(std::lround(w.y * 5)) << 12 |
                     uint64_t(std::lround(w.speed * 5) & 0xFF) << 26 | uint64_t(w.dir) << 34 | uint64_t(w.left) << 36 |
                     uint64_t(s.bridgeRow + 1) << 37 | uint64_t(s.bridgeFrom & 0xFFF) << 49;
        return k;
    };
    std::deque<State> open;
    std::unordered_set<uint64_t> seen;
    State start{{sx, double(sy), 3.0, 0, false}, -1, 0, 0, 0, 0};
    open.push_back(start);
    seen.insert(key(start));
    while (!open.empty()) {
        State s = open.front();
        open.pop_front();
        if (s.frames > 20000) break;
        auto solid = [&](int x, int y) {
            if (s.bridgeRow >= 0 && y >= s.bridgeRow && y < s.bridgeRow + 8 && x >= s.bridgeFrom && x <= s.bridgeTo)
                return true;
            return world.Solid(x, y);
        };
        bool standing = solid(s.w.x, int(s.w.y + 48));
        // Flicks are made while the walker stands; in the air it keeps its course.
        for (int choice = standing ? 0 : 5; choice < 6; ++choice) {
            State n = s;
            n.frames++;
            if (choice == 5) {
                if (standing) continue;
            } else if (choice <= 2) {
                n.w.dir = choice;
            } else {
                // A bridge, laid from the edge of the ground ahead; only over a gap: no ground ahead
                // within two cells down.
                int ahead = choice == 3 ? 1 : -1;
                bool gap = true;
                for (int d = 0; d < 96 && gap; ++d) gap = !solid(s.w.x + ahead, int(s.w.y + 48) + d);
                if (!gap || s.bridgeRow >= 0) continue;
                n.w.dir = ahead > 0 ? 1 : 2;
                n.bridgeRow = int(s.w.y + 48);
                n.bridgeFrom = ahead > 0 ? s.w.x : s.w.x - 192;
                n.bridgeTo = ahead > 0 ? s.w.x + 192 : s.w.x;
                n.bridges++;
            }
            Step(
                n.w,
                [&](int x, int y) {
                    if (n.bridgeRow >= 0 && y >= n.bridgeRow && y < n.bridgeRow + 8 && x >= n.bridgeFrom &&
                        x <= n.bridgeTo)
                        return true;
                    return world.Solid(x, y);
                },
                2352);
            if (n.bridgeRow >= 0 && (n.w.x < n.bridgeFrom || n.w.x > n.bridgeTo)) n.bridgeRow = -1;
            if (n.w.speed > 10 || n.w.y > 2400) continue;
            bool hurt = false;
            for (const Hazard& h : hazards) hurt |= std::abs(h.x - n.w.x) < h.d && std::abs(h.y - int(n.w.y)) < h.d;
            if (hurt) continue;
            if (std::abs(gx - n.w.x) < 32 && std::abs(gy - int(n.w.y)) < 32) return {true, n.frames, n.bridges};
            if (seen.insert(key(n)).second) open.push_back(n);
        }
    }
    return {};
}

TEST(PomeliAssets, StagesHoldOneStartOnTheGroundAGoalAndOnlyKnownValues) {
    Png mask = Load("mapchip_b.png");
    World world{&mask, nullptr};
    std::vector<std::string> files = StageFiles();
    for (const std::string& file : files) {
        StageMap s = ReadStage(file);
        world.stage = &s;
        int starts = 0, goals = 0;
        for (int c = 0; c < 50; ++c)
            for (int r = 0; r < 50; ++r) {
                int t = s.At(s.tiles, c, r), v = s.At(s.objects, c, r);
                EXPECT_TRUE(t >= 0 && t <= 7) << file << " tile " << t << " at " << c << "," << r;
                EXPECT_TRUE(v == 0 || v == 1 || v == 2 || v == 3 || v == 4 || v == 7 || v == 8 || v == 10)
                    << file << " object " << v << " at " << c << "," << r;
                if (v == kStart) {
                    ++starts;
                    // The walker starts with its body's centre at the cell's top-left corner and its feet
                    // 48 pixels below, on the cell underneath.
                    EXPECT_TRUE(world.Solid(48 * c, 48 * r + 48))
                        << file << " start at " << c << "," << r << " is in the air";
                    EXPECT_FALSE(world.Solid(48 * c, 48 * r + 47))
                        << file << " start at " << c << "," << r << " is inside the ground";
                }
                goals += v == kGoal;
                // A dropper falls when the walker passes below it; each hangs where it falls clear of the
                // ground, out of the world, so it never lies on a path.
                if (v == kDropper || v == kStone) {
                    int below = r + 1;
                    while (below < 50 && s.At(s.tiles, c, below) == 0) ++below;
                    EXPECT_EQ(below, 50) << file << " dropper at " << c << "," << r << " lands on row " << below;
                }
            }
        EXPECT_EQ(starts, 1) << file;
        EXPECT_EQ(goals, 1) << file;
    }
    EXPECT_EQ(ReadBytes(kDir + "stage1-1.dat"), ReadBytes(kDir + "stage/stage1-1.dat"))
        << "the fallback stage in the working folder is stage 1-1";
}

TEST(PomeliAssets, EveryGoalCanBeReachedAndTheRockWorldIsHarder) {
    Png mask = Load("mapchip_b.png");
    double effort[2] = {0, 0};
    int stages[2] = {0, 0};
    for (const std::string& file : StageFiles()) {
        StageMap s = ReadStage(file);
        Route route = Walk(s, mask);
        EXPECT_TRUE(route.reached) << file << ": no way to the goal";
        int world = file.find("stage2-") != std::string::npos;
        int hazards = 0;
        for (int16_t v : s.objects) hazards += v >= 3;
        // Effort: frames of the quickest way, each bridge of lights and each hazard counted as 5 seconds.
        effort[world] += route.frames + 300.0 * (route.bridges + hazards);
        stages[world]++;
        std::printf("%s: %d frames, %d bridges, %d hazards\n", file.c_str(), route.frames, route.bridges, hazards);
    }
    EXPECT_GT(effort[1] / stages[1], effort[0] / stages[0] * 1.3);
}

// The search's walker is the game's: on ground made of the real mask tiles, drawn into the kit's back
// screen as a stage screen draws it, the game's own walker steps exactly as Step does, through
// flicks right, left and up, up a block, over a slope and a dip, and against a wall.
TEST(PomeliAssets, TheSearchWalksAsTheGameWalks) {
    char back[4096];
    ASSERT_NE(getcwd(back, sizeof back), nullptr);
    ASSERT_EQ(chdir(kDir.c_str()), 0);
    LoadResources();
    ASSERT_EQ(chdir(back), 0);
    Png mask = Load("mapchip_b.png");
    StageMap s;
    s.tiles.assign(2500, 0);
    s.objects.assign(2500, 0);
    auto put = [&](int c, int r, int t) { s.tiles[size_t(c) * 50 + r] = int16_t(t); };
    for (int c = 0; c < 14; ++c) put(c, 8, 2), put(c, 9, 1);
    put(4, 7, 6), put(5, 7, 6);                // a block to climb, two cells long
    put(7, 7, 3), put(8, 7, 2), put(9, 7, 4);  // a mound of two slopes
    put(10, 8, 0);                             // a dip
    put(12, 7, 6), put(12, 6, 6);              // a wall two cells high
    World world{&mask, &s};
    struct Flick {
        int frame, dx, dy;
    };
    const Flick flicks[] = {{3, 61, 0}, {560, -61, 0}, {700, 0, -41}, {720, 61, 0}};
    PlayerData hero;
    hero.X = 48;
    hero.Y = 7 * 48;
    Walker w{int(hero.X), hero.Y, hero.Speed, 0, false};
    auto onScreen = [&](int x, int y) { return x >= 0 && y >= 0 && x < 640 && y < 480 && world.Solid(x, y); };
    int furthest = 0;
    for (int f = 0; f < 900; ++f) {
        kit::ClearBackScreen();
        for (int c = 0; c < 14; ++c)
            for (int r = 0; r < 10; ++r) {
                int t = s.At(s.tiles, c, r);
                if (t >= kFirstTile && t <= kLastTile) kit::DrawImage(48 * c, 48 * r, MaskTiles[t], true);
            }
        int dx = 0, dy = 0;
        for (const Flick& k : flicks)
            if (k.frame == f) dx = k.dx, dy = k.dy;
        hero.ProbeColor = kit::ReadPixel(int(hero.X), int(hero.Y + 48));
        hero.Move(dx, dy);
        if (dx > 60) w.dir = 1;
        if (dx < -60) w.dir = 2;
        if (dy < -40) w.dir = 0;
        Step(w, onScreen, 592);
        furthest = std::max(furthest, w.x);
        ASSERT_TRUE(hero.X == w.x && hero.Y == w.y && hero.Speed == w.speed && hero.Direction == w.dir)
            << "frame " << f << ": the game's walker at " << hero.X << "," << hero.Y << " speed " << hero.Speed
            << " direction " << hero.Direction << ", the search's at " << w.x << "," << w.y << " speed " << w.speed
            << " direction " << w.dir;
    }
    EXPECT_EQ(furthest, 576 - 40) << "the wall stops the walker where its head's probe meets it";
}

}  // namespace
