// The title and the stage select: buttons by area, hover sounds once per entry, the start, quit and
// editor ways out, the buttons the cleared-stage table opens, the stamp and time of a cleared stage,
// the world switch and the music box.
#include <algorithm>
#include <cmath>
#include <functional>
#include <cstring>
#include <vector>

#include "GameMain.h"
#include "MenuFixture.h"
#include "platform/audio/Decode.h"
#include "platform/raster/Raster.h"
#include "StageSelect.h"
#include "Title.h"

namespace {

using menu_test::MenuTest;

TEST_F(MenuTest, TitleButtonsByArea) {
    struct Case {
        int x, y, state;
    };
    // The lower button wins where the two overlap (336 < y < 344); the areas are strict.
    const Case cases[] = {{380, 280, GameTitle::kStart}, {380, 400, GameTitle::kQuit}, {380, 340, GameTitle::kQuit},
                          {600, 30, GameTitle::kEditor}, {215, 280, GameTitle::kMenu}, {100, 100, GameTitle::kMenu},
                          {576, 30, GameTitle::kMenu}};
    for (const Case& k : cases) {
        GameTitle title;
        SkipFadeIn(title);
        mouse.Set(k.x, k.y, kit::kMouseLeft);
        Frame(title);
        EXPECT_EQ(title.State, k.state) << k.x << "," << k.y;
    }
}

TEST_F(MenuTest, TitleReplaysTheConfirmSoundEveryFrameTheButtonIsHeld) {
    GameTitle title;
    SkipFadeIn(title);
    mouse.Set(100, 100, kit::kMouseLeft);
    Played(kSeConfirm);
    for (int i = 0; i < 5; ++i) {
        Frame(title);
        EXPECT_TRUE(Played(kSeConfirm)) << "frame " << i;
    }
    mouse.Set(100, 100, 0);
    Frame(title);
    EXPECT_FALSE(Played(kSeConfirm));
}

TEST_F(MenuTest, HoverSoundsOncePerEntryIntoAnArea) {
    // The cursor's path, a frame per point: into the start button, a while there, out, back in,
    // straight down into the quit button.
    std::vector<std::pair<int, int>> path = {{100, 100}, {380, 280}};
    for (int i = 0; i < 10; ++i) path.push_back({380 + i, 280});
    path.push_back({100, 100});
    path.push_back({380, 280});
    path.push_back({380, 300});
    path.push_back({380, 400});
    path.push_back({380, 410});
    GameTitle title;
    SkipFadeIn(title);
    int plays = 0;
    for (auto [x, y] : path) {
        mouse.Set(x, y);
        Frame(title);
        plays += Played(kSeHover);
    }
    Frame(title);
    plays += Played(kSeHover);
    EXPECT_EQ(plays, 3);

    GameStageSelect select(0);
    SkipFadeIn(select);
    plays = 0;
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {50, 50}, {120, 184}, {125, 184}, {130, 190}, {184, 184}, {186, 184}, {150, 184}, {184, 184}, {50, 50}}) {
        mouse.Set(x, y);
        Frame(select);
        plays += Played(kSeHover);
    }
    Frame(select);
    plays += Played(kSeHover);
    EXPECT_EQ(plays, 3);  // button 1, button 2, button 2 again after the gap between them
}

TEST_F(MenuTest, TitleStartSpinsFor33FramesThenOpensWorldOne) {
    GameTitle title;
    SkipFadeIn(title);
    mouse.Set(380, 280, kit::kMouseLeft);
    Frame(title);
    mouse.Set(380, 280, 0);
    int n = 0, spun = 0;
    // Each frame of the start: the title turns on by 0.2 (and wobbles on by 0.05), the buttons slide 24 pixels to the right
    // (the upper button's ink in its middle row), and the screen darkens by 8 more: the button's
    // frame colour shows darkened so (seen in the first frames, before the turning title reaches
    // the row).
    auto inkFrom = [](int x) {
        while (x < 640 && kit::ReadPixel(x, 280) <= 0) ++x;
        return x;
    };
    const int left0 = inkFrom(200);
    ASSERT_LT(left0, 300);
    int frameColour = -1;  // the lit frame, as the first frame of the start shows it undarkened
    const double wobble = title.TitleWobble;
    while ((n = Frame(title)) == kModeStay && spun < 100) {
        ++spun;
        EXPECT_NEAR(title.TitleSpin, 0.2 * spun, 1e-9) << "frame " << spun;
        EXPECT_NEAR(title.TitleWobble - wobble, 0.05 * spun, 1e-9) << "frame " << spun;
        if (spun > 5) continue;  // from then on the turning title sweeps through the row
        const int left = inkFrom(200);
        EXPECT_EQ(left, std::min(left0 + 24 * (spun - 1), 640)) << "frame " << spun;
        if (spun == 1) frameColour = kit::ReadPixel(left + 2, 280);
        if (left + 2 < 640) {
            const int dark = std::max(0, 255 - 8 * (spun - 1));
            int want = 0;
            for (int shift : {16, 8, 0})
                want |= static_cast<int>(platform::raster::Div255((frameColour >> shift & 0xFF) * dark)) << shift;
            EXPECT_EQ(kit::ReadPixel(left + 2, 280), want) << "frame " << spun;
        }
    }
    EXPECT_EQ(spun, 33);  // frames of spin; the next one leaves
    EXPECT_EQ(n, kModeSelectWorld1);
    EXPECT_EQ(title.TitleSpin, 0);

    for (auto [y, next] : {std::pair{400, int(kModeQuit)}, std::pair{-1, int(kModeEditor)}}) {
        GameTitle t;
        SkipFadeIn(t);
        mouse.Set(y < 0 ? 600 : 380, y < 0 ? 30 : y, kit::kMouseLeft);
        Frame(t);
        int out = 0, k = 0;
        while ((out = Frame(t)) == kModeStay && k < 100) ++k;
        EXPECT_EQ(out, next);
        EXPECT_EQ(k + 1, 64);  // the fade-out
    }
}

// Clear flags and the buttons they open: button i usable, drawn, and the world switch.
TEST_F(MenuTest, ClearFlagsOpenTheButtonsAndTheWorldSwitch) {
    struct Case {
        int world;
        std::vector<int> cleared;  // indices of ClearFlags set to 1
        bool sixth, worldSwitch;
    };
    const Case cases[] = {
        {0, {}, false, false},
        {0, {0, 1, 2, 3}, false, false},
        {0, {0, 1, 2, 3, 4}, true, false},
        {0, {0, 1, 2, 3, 4, 5}, true, true},
        {1, {0, 1, 2, 3, 4, 5}, false, true},
        {1, {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14}, true, true},
        {1, {10, 11, 12, 13, 14}, true, false},
    };
    for (const Case& k : cases) {
        std::memset(ClearFlags, 0, sizeof ClearFlags);
        for (int i : k.cleared) ClearFlags[i] = 1;
        for (int i = 0; i < 6; ++i) {
            GameStageSelect select(k.world);
            SkipFadeIn(select);
            bool open = i < 5 || k.sixth;
            EXPECT_EQ(Ink(96 + 64 * i, 160, 48, 48) > 0, open) << "world " << k.world << " button " << i << " drawn";
            mouse.Set(120 + 64 * i, 184, kit::kMouseLeft);
            Frame(select);
            EXPECT_EQ(select.State, open ? 10 + 10 * k.world + i : int(GameStageSelect::kSelect))
                << "world " << k.world << " button " << i;
            mouse.Set(0, 0, 0);
        }
        GameStageSelect select(k.world);
        SkipFadeIn(select);
        mouse.Set(460, 400, kit::kMouseLeft);
        Frame(select);
        EXPECT_EQ(select.State == GameStageSelect::kSwitchWorld, k.worldSwitch) << "world " << k.world;
        if (k.worldSwitch) {
            mouse.Set(0, 0, 0);
            SkipFadeIn(select);
            for (int n = 0; select.State == GameStageSelect::kSwitchWorld && n < 200; ++n) Frame(select);
            ASSERT_NE(select.State, GameStageSelect::kSwitchWorld) << "still switching after 200 frames";
            EXPECT_EQ(select.World, 1 - k.world);
        }
    }
}

TEST_F(MenuTest, TheStampAndTimeShowOnlyForAFlagOfExactlyOne) {
    for (int i = 0; i < 5; ++i) ClearFlags[i] = 1;
    ClearFlags[1] = 2;
    ClearTimes[0] = 12.5;
    ClearTimes[1] = 30;
    ClearTimes[2] = 1e300;  // read from a file: drawn, cut to what fits
    GameStageSelect select(0);
    SkipFadeIn(select);
    struct Case {
        int button;
        bool stamp;
    };
    for (Case k : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, true}, Case{5, false}}) {
        if (k.button == 5) ClearFlags[4] = 1, ClearFlags[5] = 0;
        mouse.Set(120 + 64 * k.button, 184);
        Frame(select);  // the cursor is read
        Frame(select);  // and drawn with
        EXPECT_GT(Ink(32, 320, 118, 38), 0) << "the stage's name, button " << k.button;
        EXPECT_EQ(Ink(32, 360, 140, 50) > 0, k.stamp) << "stamp, button " << k.button;
        EXPECT_EQ(Ink(32, 450, 280, 16) > 0, k.stamp) << "time, button " << k.button;
    }
    mouse.Set(300, 100);
    Frame(select);
    Frame(select);
    EXPECT_EQ(Ink(32, 320, 118, 38), 0);
    EXPECT_EQ(select.HoveredButton, 0);
}

TEST_F(MenuTest, TheMusicBoxCyclesTrackOneTrackTwoSilenceAndIgnoresQuickClicks) {
    GameStageSelect select(0);
    SkipFadeIn(select);
    auto click = [&] {
        mouse.Set(430, 460, kit::kMouseLeft);
        Frame(select);
        mouse.Set(430, 460, 0);
    };
    auto playing = [&] { return std::vector<bool>{kit::IsSoundPlaying(Music[0]), kit::IsSoundPlaying(Music[1])}; };
    click();
    EXPECT_EQ(MusicTrack, 1);
    EXPECT_EQ(playing(), (std::vector<bool>{true, false}));
    for (int i = 0; i < 62; ++i) Frame(select);
    click();  // 63 frames later: too soon
    EXPECT_EQ(MusicTrack, 1);
    click();
    EXPECT_EQ(MusicTrack, 2);
    EXPECT_EQ(playing(), (std::vector<bool>{false, true}));
    for (int i = 0; i < 63; ++i) Frame(select);
    click();
    EXPECT_EQ(MusicTrack, 0);
    EXPECT_EQ(playing(), (std::vector<bool>{false, false}));
    // The track outlives the screen: a new stage select goes on from it.
    for (int i = 0; i < 63; ++i) Frame(select);
    click();
    GameStageSelect next(1);
    SkipFadeIn(next);
    EXPECT_EQ(MusicTrack, 1);
    EXPECT_TRUE(kit::IsSoundPlaying(Music[0]));
}

TEST_F(MenuTest, StageButtonsAndTheMusicBoxByArea) {
    // Button i: 96 + 64 i < x < 144 + 64 i, 160 < y < 208; the music box: 340 < x < 520, 440 < y < 480.
    struct Case {
        int x, y, state;
    };
    const Case buttons[] = {{97, 161, 10}, {143, 207, 10}, {96, 184, 1},  {144, 184, 1}, {120, 160, 1},
                            {120, 208, 1}, {161, 184, 11}, {160, 184, 1}, {417, 184, 15}};
    ClearFlags[0] = ClearFlags[1] = ClearFlags[2] = ClearFlags[3] = ClearFlags[4] = 1;  // all six open
    for (const Case& k : buttons) {
        GameStageSelect select(0);
        mouse.Set(0, 0, 0);
        SkipFadeIn(select);
        mouse.Set(k.x, k.y, kit::kMouseLeft);
        Frame(select);
        EXPECT_EQ(select.State, k.state) << k.x << "," << k.y;
    }
    const Case box[] = {{341, 441, 1}, {519, 479, 1}, {340, 460, 0}, {520, 460, 0}, {430, 440, 0}};
    for (const Case& k : box) {
        GameStageSelect select(0);
        mouse.Set(0, 0, 0);
        SkipFadeIn(select);
        MusicTrack = 0;
        mouse.Set(k.x, k.y, kit::kMouseLeft);
        Frame(select);
        EXPECT_EQ(MusicTrack, k.state) << k.x << "," << k.y;
        if (MusicTrack) kit::StopSound(Music[MusicTrack - 1]);
    }
    MusicTrack = 0;
}

// The music box's tracks as the mixer plays them: from their start at volume 96, and past their end
// on from where the game loops them (track 1 at 16,184 ms, track 2 at 92 ms), whatever the files say.
TEST_F(MenuTest, TheMusicBoxTracksPlayAtVolume96AndLoopWhereTheGameSetsThem) {
    struct Track {
        const char* file;
        int loopMs, clicks;
    };
    const double gain = std::pow(10.0, std::lround(2000.0 * std::log10(96 / 255.0)) / 2000.0);
    for (Track t : {Track{"sound/m_1.ogg", 16184, 1}, Track{"sound/m_2.ogg", 92, 2}}) {
        platform::audio::DecodedSound d;
        ASSERT_TRUE(platform::audio::DecodeSoundFile(t.file, &d)) << t.file;
        ASSERT_EQ(d.format.samplesPerSec, 44100u);
        ASSERT_EQ(d.format.channels, 2);
        const int16_t* src = reinterpret_cast<const int16_t*>(d.pcm.data());
        const size_t frames = d.pcm.size() / 4, loop = size_t(t.loopMs) * 44100 / 1000;
        GameStageSelect select(0);
        SkipFadeIn(select);
        MusicTrack = 0;
        for (int c = 0; c < t.clicks; ++c) {
            mouse.Set(430, 460, kit::kMouseLeft);
            Frame(select);
            mouse.Set(430, 460, 0);
            for (int i = 0; i < 64; ++i) Frame(select);
        }
        ASSERT_EQ(MusicTrack, t.clicks);
        std::vector<int16_t> out((frames + 44100) * 2);
        ASSERT_EQ(kit::seam::PullAudio(out.data(), static_cast<uint32_t>(frames + 44100)), frames + 44100);
        double dot = 0, norm = 0;
        for (size_t i = 0; i < 44100 * 2; ++i) {
            dot += double(out[i]) * src[i];
            norm += double(src[i]) * src[i];
        }
        EXPECT_NEAR(dot / norm, gain, 0.001) << t.file << ": the volume";
        int worst = 0;
        for (size_t i = 0; i < 44100 * 2; ++i)
            worst = std::max(worst, std::abs(out[frames * 2 + i] - int(std::lround(src[loop * 2 + i] * gain))));
        EXPECT_LE(worst, 2) << t.file << ": after its end it goes on from " << t.loopMs << " ms";
        kit::StopSound(Music[t.clicks - 1]);
    }
    MusicTrack = 0;
}

// The back screen, row by row.
std::vector<int> Screen() {
    std::vector<int> px;
    px.reserve(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) px.push_back(kit::ReadPixel(x, y));
    return px;
}

// How many of the pixels that draw() covers wholly (the same drawn over black and over white) a frame
// shows otherwise: 0 when the frame holds the picture just there.
int Misplaced(const std::vector<int>& frame, const std::function<void()>& draw) {
    kit::DrawBox(0, 0, 640, 480, 0x000000, true);
    draw();
    const std::vector<int> onBlack = Screen();
    kit::DrawBox(0, 0, 640, 480, 0xFFFFFF, true);
    draw();
    const std::vector<int> onWhite = Screen();
    int opaque = 0, misplaced = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
        if (onBlack[i] != onWhite[i]) continue;
        ++opaque;
        misplaced += frame[i] != onBlack[i];
    }
    EXPECT_GT(opaque, 50) << "a picture with hardly any opaque pixels";
    return misplaced;
}

TEST_F(MenuTest, TheMenusDrawTheirPicturesInTheirPlaces) {
    auto corner = [](kit::Handle h, int x, int y) { return [=] { kit::DrawImage(x, y, h, true); }; };
    auto centred = [](kit::Handle h, int x, int y) { return [=] { kit::DrawImageCentred(x, y, 1.0, 0.0, h, true); }; };
    // The stage select with stage 1 cleared and its button under the cursor: the other buttons, the
    // stage's name and stamp, the heading and the world switch's caption.
    ClearFlags[0] = 1;
    GameStageSelect select(0);
    SkipFadeIn(select);
    mouse.Set(120, 184);
    Frame(select);
    Frame(select);
    std::vector<int> frame = Screen();
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(Misplaced(frame, corner(StageIcons[0], 96 + 64 * i, 160)), 0) << "button " << i;
    EXPECT_EQ(Misplaced(frame, corner(Glyphs[1], 32, 320)), 0);
    EXPECT_EQ(Misplaced(frame, corner(Glyphs[11], 72, 320)), 0);
    EXPECT_EQ(Misplaced(frame, corner(Glyphs[1], 112, 320)), 0);
    EXPECT_EQ(Misplaced(frame, corner(Captions[4], 32, 360)), 0) << "the cleared stamp";
    EXPECT_EQ(Misplaced(frame, corner(Captions[1], 32, 32)), 0) << "the heading";
    EXPECT_EQ(Misplaced(frame, corner(Captions[2], 320, 320)), 0) << "the world switch";
    mouse.Set(600, 30);
    Frame(select);
    Frame(select);
    frame = Screen();
    EXPECT_EQ(Misplaced(frame, corner(Captions[3], 32, 400)), 0) << "back to the title";
    // The pause menu: its heading and the labels of its two buttons.
    GameMain stage(10);  // an empty stage: paused in its first frame of play, before the walker falls far
    stage.State = GameMain::kPlay;
    mouse.Set(600, 30, kit::kMouseLeft);
    Frame(stage);
    ASSERT_EQ(stage.State, GameMain::kPause);
    mouse.Set(300, 420);
    Frame(stage);
    frame = Screen();
    EXPECT_EQ(Misplaced(frame, centred(Captions[6], 320, 96)), 0) << "the pause heading";
    EXPECT_EQ(Misplaced(frame, centred(Captions[7], 160, 200)), 0) << "the leave label";
    EXPECT_EQ(Misplaced(frame, centred(Captions[8], 480, 200)), 0) << "the continue label";
}

TEST_F(MenuTest, BackToTheTitleFromTheCorner) {
    GameStageSelect select(1);
    SkipFadeIn(select);
    mouse.Set(600, 30, kit::kMouseLeft);
    Frame(select);
    mouse.Set(600, 30, 0);
    int n = 0, k = 0;
    while ((n = Frame(select)) == kModeStay && k < 100) ++k;
    EXPECT_EQ(n, kModeTitle);
}

}  // namespace
