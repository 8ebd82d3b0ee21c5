// The general parts of assetgen: text grids, note sequences, stage grids, WAVE bytes, looping music.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <cstring>
#include <filesystem>
#include <string>
#include <cstdlib>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/ImageScript.h"
#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/Sound.h"
#include "tools/assetgen/Stage.h"
#include "tools/assetgen/Writers.h"

using namespace assetgen;

namespace {

Canvas Image(const std::string& text) {
    Script s = Script::FromText(text, "test.img");
    return RunImageScript(s);
}

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ImageGrid, PlacesPaletteColoursAndLeavesDotsAlone) {
    Canvas c = Image(
        "size 4 3\n"
        "fill #102030\n"
        "palette\n  r #ff0000\n  g #00ff0080\nend\n"
        "grid 1 0\n  r.\n  .g\nend\n"
        "grid 0 2 flipx\n  r.\nend\n");
    EXPECT_EQ(c.At(1, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(c.At(2, 0), (Rgba{0x10, 0x20, 0x30, 255}));  // '.' leaves the fill
    Rgba half = c.At(2, 1);                                // half-transparent green over the fill
    EXPECT_NEAR(half.g, 0x20 + (255 - 0x20) / 2, 2);
    EXPECT_EQ(half.a, 255);
    EXPECT_EQ(c.At(1, 2), (Rgba{255, 0, 0, 255}));  // flipped: "r." lands at column 1
    EXPECT_EQ(c.At(0, 2), (Rgba{0x10, 0x20, 0x30, 255}));
}

TEST(ImageGrid, ScaleAndCutOut) {
    Canvas c = Image(
        "size 4 4\npalette\n  w #ffffff\nend\n"
        "grid 0 0 scale=2\n  w.\n  ww\nend\n"
        "mode replace\nrect 0 0 1 1 clear\n");
    EXPECT_EQ(c.At(0, 0).a, 0);  // cut by the replacing clear
    EXPECT_EQ(c.At(1, 1).a, 255);
    EXPECT_EQ(c.At(2, 1).a, 0);
    EXPECT_EQ(c.At(3, 3).a, 255);
}

TEST(ImageGrid, RadialGlowFallsSmoothlyToItsRim) {
    Canvas c = Image("size 16 16\nfill #000000\nradial 8 8 6 #ffffff #000000 power=2\n");
    EXPECT_GE(c.At(7, 7).r, 240);                 // the centre is near the inner colour
    EXPECT_EQ(c.At(1, 7), (Rgba{0, 0, 0, 255}));  // past the rim: the fill
    EXPECT_EQ(c.At(7, 7), c.At(8, 8));            // round about its centre
    int last = 256;
    for (int x = 8; x < 14; ++x) {  // falling along a radius, never in leaps
        const int v = c.At(x, 8).r;
        EXPECT_LT(v, last) << x;
        if (last < 256) {
            EXPECT_LT(last - v, 90) << x;
        }
        last = v;
    }
    EXPECT_NE(ErrorOf([] { Image("size 4 4\nradial 2 2 2 #ffffff #000000 power=0\n"); }), "");
}

TEST(ImageGrid, CopyTurnsAQuarterAndOutlineRingsInk) {
    Canvas c = Image(
        "size 6 6\npalette\n  a #ff0000\n  b #0000ff\nend\n"
        "grid 0 0\n  ab\n  ..\n  ..\nend\n"
        "copy 0 0 2 3 3 0 rotate\n"
        "outline 0 4 6 2 #00ff00\n"
        "grid 2 5\n  a\nend\n"
        "outline 0 4 6 2 #00ff00\n");
    // A 2x3 box turned counter-clockwise lands as 3x2: its top row becomes its left column, read upwards.
    EXPECT_EQ(c.At(3, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(c.At(3, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(c.At(4, 0).a, 0);
    EXPECT_EQ(c.At(4, 1).a, 0);
    // The outline marks the four neighbours of the ink, inside its box only.
    EXPECT_EQ(c.At(1, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(c.At(3, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(c.At(2, 4), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(c.At(1, 4).a, 0);  // diagonal: not without "diagonal"
    EXPECT_EQ(c.At(2, 3).a, 0);  // outside the box
}

TEST(ImageGrid, FaultsNameTheLineAndPlace) {
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"size 4 4\npalette\n  w #fff\nend\n", "test.img:2"},
        {"size 4 4\npalette\n  w #ffffff\nend\ngrid 0 0\n  ww\n  w\nend\n", "grid row 2 has 1 characters"},
        {"size 4 4\npalette\n  w #ffffff\nend\ngrid 0 0\n  wq\nend\n", "column 2: 'q' is not in the palette"},
        {"size 4 4\ngrid 0 0\n  ..\n", "test.img:2: 'grid' block has no 'end'"},
        {"rect 0 0 1 1 #ffffff\n", "'size' must come first"},
        {"size 4 4\nrect 0 0 1 1 #ffffff wide=2\n", "unknown option 'wide'"},
        {"size 4 4\nrect 0 0 1 1 sky\n", "test.img:2: unknown colour 'sky'"},
    };
    for (const Case& k : cases) {
        std::string err = ErrorOf([&] { Image(k.source); });
        EXPECT_NE(err.find(k.message), std::string::npos) << "source:\n" << k.source << "\ngot: " << err;
    }
}

TEST(Lettering, TextSitsWhereItsAnchorSays) {
    for (auto [align, x] : {std::pair{"left", 10}, {"center", 64}, {"right", 118}}) {
        Canvas c = Image(std::string("size 128 32\ntext ") + std::to_string(x) +
                         " 4 16 #ffffff \"HIH\" font=\"DejaVu Sans:bold\" align=" + align + "\n");
        int left = 128, right = -1, top = 32, bottom = -1;
        for (int y = 0; y < 32; ++y)
            for (int i = 0; i < 128; ++i)
                if (c.At(i, y).a > 128)
                    left = std::min(left, i), right = std::max(right, i), top = std::min(top, y),
                    bottom = std::max(bottom, y);
        ASSERT_GE(right, 0) << align << ": no ink";
        int at = std::string(align) == "left" ? left : std::string(align) == "right" ? right : (left + right) / 2;
        EXPECT_NEAR(at, x, 3) << align;
        EXPECT_GE(top, 4) << align << ": ink above the em box";
        EXPECT_LE(bottom - top, 16) << align;
    }
}

TEST(Effect, LayersStartOnTimeAndThePeakIsScaled) {
    Script s = Script::FromText(
        "rate 8000\npeak 0.5\n"
        "layer wave=square f=400 t=0.1 dur=0.05 a=0.001 r=0.01 vol=0.9\n",
        "e.sfx");
    Effect e = RunEffectScript(s);
    EXPECT_EQ(e.rate, 8000);
    EXPECT_NEAR(double(e.samples.size()), 8000 * 0.16, 2);  // start, held, released
    float before = 0, peak = 0;
    for (size_t i = 0; i < e.samples.size(); ++i) {
        if (i < 800) before = std::max(before, std::fabs(e.samples[i]));
        peak = std::max(peak, std::fabs(e.samples[i]));
    }
    EXPECT_EQ(before, 0.f);
    EXPECT_NEAR(peak, 0.5, 1e-3);
    EXPECT_FLOAT_EQ(e.samples.back(), 0.f);  // faded to nothing at the very end

    Script bad = Script::FromText("layer wave=sine f=100\n", "e.sfx");
    EXPECT_THROW(RunEffectScript(bad), SourceError);  // an effect layer needs its length
}

TEST(Notes, TokensGivePitchLengthAndRepeats) {
    int ticks = 0;
    auto ev = ParseNotes("c4/4 a4,c#5/8. r/16 o5 l16 eb ( g/8 )3 > c/2+8", "t", &ticks);
    ASSERT_EQ(ev.size(), 8u);
    EXPECT_EQ(ev[0].notes, std::vector<int>{60});
    EXPECT_EQ(ev[0].length, 48);
    EXPECT_EQ(ev[1].notes, (std::vector<int>{69, 73}));
    EXPECT_EQ(ev[1].length, 36);
    EXPECT_TRUE(ev[2].notes.empty());
    EXPECT_EQ(ev[3].notes, std::vector<int>{75});  // e flat 5 at the default length
    EXPECT_EQ(ev[3].length, 12);
    EXPECT_EQ(ev[4].tick, ev[3].tick + 12);
    EXPECT_EQ(ev[6].tick, ev[4].tick + 48);  // the third repeat of g
    EXPECT_EQ(ev[7].notes, std::vector<int>{84});
    EXPECT_EQ(ev[7].length, 96 + 24);
    EXPECT_EQ(ticks, ev[7].tick + ev[7].length);

    for (const char* bad : {"c4/5", "h4", "( c/4", "c/4 )", "c44/4", "c/4.."}) {
        int t;
        EXPECT_THROW(ParseNotes(bad, "t", &t), SourceError) << bad;
    }
}

TEST(StageGrid, LegendTopValuesAndRequirements) {
    const char* legend = "size 3 3\nlegend\n  # 0 1\n  . 255\n  = 2\nend\n";
    Script s =
        Script::FromText(std::string(legend) + "grid\n  .=.\n  #.#\n  ###\nend\nrequire solid-bottom 2\n", "s.stg");
    Stage st = RunStageScript(s);
    EXPECT_EQ(st.bytes, (std::vector<uint8_t>{255, 2, 255, 1, 255, 1, 0, 1, 0}));

    struct Case {
        std::string grid;
        const char* message;
    } cases[] = {
        {"grid\n  ...\n  ...\n  #.#\nend\nrequire solid-bottom 2\n", "bottom row column 2 is not solid"},
        {"grid\n  ...\n  ...\n  ###\nend\nrequire cells-at-least 3 7\n", "6 cells of 3 or more, need 7"},
        {"grid\n  ...\n  ....\n  ###\nend\n", "grid row 2 has 4 columns"},
        {"grid\n  ...\n  ###\nend\n", "grid has 2 rows, size says 3"},
        {"grid\n  .x.\n  ...\n  ###\nend\n", "column 2: 'x' is not in the legend"},
    };
    for (const Case& k : cases) {
        std::string err = ErrorOf([&] {
            Script bad = Script::FromText(legend + k.grid, "s.stg");
            RunStageScript(bad);
        });
        EXPECT_NE(err.find(k.message), std::string::npos) << k.grid << "\ngot: " << err;
    }
}

TEST(StageGrid, WideCellsColumnOrderAndLayers) {
    Script s = Script::FromText(
        "size 2 2\ncell s16\norder columns\n"
        "legend\n  a 1\n  b -2\n  c 300\nend\ngrid\n  ab\n  ca\nend\n"
        "legend\n  . 0\n  x 7\nend\ngrid\n  x.\n  ..\nend\n",
        "w.stg");
    Stage st = RunStageScript(s);
    // layer 1 by columns: a c | b a, then layer 2: x . | . .
    EXPECT_EQ(st.bytes, (std::vector<uint8_t>{1, 0, 44, 1, 0xFE, 0xFF, 1, 0, 7, 0, 0, 0, 0, 0, 0, 0}));
    Script big = Script::FromText("size 1 1\nlegend\n  a 256\nend\n", "b.stg");
    EXPECT_THROW(RunStageScript(big), SourceError);  // 256 does not fit a byte
}

TEST(Wave, HeaderAndSamples) {
    std::vector<float> samples = {0.f, 1.f, -1.f, 2.f, 0.5f, -0.25f};
    std::vector<uint8_t> b = EncodeWave(samples, 2, 22050);
    ASSERT_EQ(b.size(), 44u + 12u);
    auto u32 = [&](size_t o) { return uint32_t(b[o] | b[o + 1] << 8 | b[o + 2] << 16 | uint32_t(b[o + 3]) << 24); };
    auto u16 = [&](size_t o) { return uint16_t(b[o] | b[o + 1] << 8); };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 2);
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(28), 22050u * 4);
    EXPECT_EQ(u16(32), 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(u32(40), 12u);
    int16_t expect[] = {0, 32767, -32767, 32767, 16384, -8192};  // clipped and rounded
    for (int i = 0; i < 6; ++i) EXPECT_EQ(int16_t(u16(44 + 2 * i)), expect[i]) << i;
}

namespace {

// A song with a one-bar lead-in that has fallen silent before the loop, and a loop whose last note
// and echo ring past its end.
const char* kLoopSong =
    "rate 22050\ntempo 137\npeak 0\necho delay=0.2 feedback=0.4 mix=0.3\n"
    "instrument a wave=square a=0.01 d=0.1 s=0.5 r=0.4 vol=0.3\n"
    "section in\n  a: c5/16 r/16 r/8 r/2 r/4\nend\n"
    "section body\n  a: e5/8 g5/8 c6/4 a5/4. g5/8 b5/2 d6/2\nend\n"
    "song in | body\n";
// The same loop after a lead-in whose chord is held up to the loop start, so that it and its echo
// would ring on into the loop.
const char* kRingingSong =
    "rate 22050\ntempo 137\npeak 0\necho delay=0.2 feedback=0.4 mix=0.3\n"
    "instrument a wave=square a=0.01 d=0.1 s=0.5 r=0.4 vol=0.3 gate=1\n"
    "section in\n  a: c5,e5,g5/1\nend\n"
    "section body\n  a: e5/8 g5/8 c6/4 a5/4. g5/8 b5/2 d6/2\nend\n"
    "song in | body\n";

// The largest step between neighbouring samples of one channel over frames [from, to).
double LargestStep(const Music& m, size_t from, size_t to, int ch) {
    double step = 0;
    for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
        step = std::max(step, double(std::fabs(m.samples[2 * i + ch] - m.samples[2 * (i - 1) + ch])));
    return step;
}

}  // namespace

TEST(MusicLoop, FoldedLoopPlaysLikeTheSongGoingOn) {
    for (const char* source : {kLoopSong, kRingingSong}) {
        SCOPED_TRACE(source == kLoopSong ? "lead-in silent before the loop" : "lead-in ringing into the loop");
        Script s = Script::FromText(source, "loop.mus");
        Song song = ParseSong(s);
        Music m = RenderSong(song);
        ASSERT_TRUE(m.looped);
        // The frames a player finds from the millisecond tags: rate * ms / 1000, truncated.
        EXPECT_EQ(m.loopStartFrame, size_t(int64_t(m.loopStartMs) * 22050 / 1000));
        EXPECT_EQ(m.loopEndFrame, size_t(int64_t(m.loopEndMs) * 22050 / 1000));
        EXPECT_NEAR(m.loopStartMs, 60000.0 * 4 / 137, 1.0);
        EXPECT_EQ(m.samples.size() / 2, m.loopEndFrame);  // the file ends exactly at the loop end

        Music longer = RenderSong(song, 3);
        const size_t ls = m.loopStartFrame, le = m.loopEndFrame, body = le - ls;
        // Played back with the jump, the second and third passes equal the song that went on.
        double worst = 0;
        for (int pass = 1; pass <= 2; ++pass)
            for (size_t i = 0; i < body; ++i)
                for (int ch = 0; ch < 2; ++ch) {
                    float played = m.samples[2 * (ls + i) + ch];
                    float real = longer.samples[2 * (ls + pass * body + i) + ch];
                    worst = std::max(worst, double(std::fabs(played - real)));
                }
        EXPECT_LT(worst, 2e-3);
        // ...and the jump itself joins smoothly: no step bigger than the loop's own steps, nor than
        // those within 5 ms of it; nor does the first way into the loop, from the lead-in.
        const size_t near = 22050 / 200;
        for (int ch = 0; ch < 2; ++ch) {
            const double seam = std::fabs(m.samples[2 * ls + ch] - m.samples[2 * (le - 1) + ch]);
            const double entry = std::fabs(m.samples[2 * ls + ch] - m.samples[2 * (ls - 1) + ch]);
            const double around = std::max(LargestStep(m, le - near, le, ch), LargestStep(m, ls + 1, ls + near, ch));
            EXPECT_LE(seam, LargestStep(m, ls + 1, le, ch)) << "channel " << ch;
            EXPECT_LE(seam, around) << "channel " << ch;
            EXPECT_LE(entry, around) << "channel " << ch;
        }
    }
}

TEST(MusicLoop, OggKeepsTagsAndEndsAtTheLoopEnd) {
    Script s = Script::FromText(kLoopSong, "loop.mus");
    Music m = RenderSong(ParseSong(s));
    std::string folder = (std::filesystem::temp_directory_path() / "assetgen_loop_XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    std::string path = folder + "/loop.ogg";
    WriteOggVorbis(path, m.samples, 2, m.rate, 0.3f,
                   {{"LOOPSTART", std::to_string(m.loopStartMs)}, {"LOOPEND", std::to_string(m.loopEndMs)}});
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0);
    vorbis_comment* vc = ov_comment(&vf, -1);
    ASSERT_NE(vc, nullptr);
    std::vector<std::string> comments(vc->user_comments, vc->user_comments + vc->comments);
    EXPECT_NE(std::find(comments.begin(), comments.end(), "LOOPSTART=" + std::to_string(m.loopStartMs)),
              comments.end());
    EXPECT_NE(std::find(comments.begin(), comments.end(), "LOOPEND=" + std::to_string(m.loopEndMs)), comments.end());
    EXPECT_EQ(ov_pcm_total(&vf, -1), ogg_int64_t(m.loopEndFrame));
    EXPECT_EQ(ov_info(&vf, -1)->rate, 22050);
    ov_clear(&vf);
    std::filesystem::remove_all(folder);
}

TEST(MusicLoop, SongFaults) {
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"instrument a\nsection s\n  a: c/4\n  b: c/4\nend\nsong s\n", "no instrument 'b'"},
        {"instrument a\ninstrument b\nsection s\n  a: c/4\n  b: c/2\nend\nsong s\n",
         "part b lasts 96 ticks, part a 48"},
        {"instrument a\nsection s\n  a: c/4\nend\nsong s |\n", "'|' must come before a section"},
        {"instrument a\nsection s\n  a: c/4\nend\nsong t\n", "no section 't'"},
        {"instrument a wave=organ\n", "unknown wave 'organ'"},
    };
    for (const Case& k : cases) {
        std::string err = ErrorOf([&] {
            Script s = Script::FromText(k.source, "m.mus");
            ParseSong(s);
        });
        EXPECT_NE(err.find(k.message), std::string::npos) << k.source << "\ngot: " << err;
    }
}
