#include "Resources.h"

#include <cstdio>

#include "ClearData.h"

kit::Handle WalkerParts[8];
kit::Handle FairySprites[6];
kit::Handle ObjectSprites[10];
kit::Handle MaskTiles[8];
kit::Handle VisibleTiles[8];
kit::Handle StageIcons[3];
kit::Handle Glyphs[12];
kit::Handle Captions[9];
kit::Handle Backgrounds[4];
kit::Handle PanelFrames[4];
kit::Handle TitleParts[3];
kit::Handle Music[3];
kit::Handle SoundEffects[5];
int MusicTrack = 0;

namespace {

struct Cut {
    int x, y, w, h;
};

// Loads a sheet and cuts its rectangles into out, in order. A sheet that cannot be loaded leaves
// invalid handles, which draw nothing. The cuts are copies, so the sheet itself is let go.
void LoadSheet(const char* path, const Cut* cuts, int count, kit::Handle* out) {
    kit::Handle sheet = kit::LoadImage(path);
    for (int i = 0; i < count; ++i) out[i] = kit::CutImage(sheet, cuts[i].x, cuts[i].y, cuts[i].w, cuts[i].h);
    kit::DeleteImage(sheet);
}

template <int N>
void LoadSheet(const char* path, const Cut (&cuts)[N], kit::Handle* out) {
    LoadSheet(path, cuts, N, out);
}

const Cut kWalker[] = {{0, 0, 24, 24},   {0, 24, 24, 24},  {48, 0, 24, 24}, {72, 0, 24, 24},
                       {48, 24, 24, 24}, {72, 24, 24, 24}, {0, 48, 24, 24}, {24, 48, 24, 24}};
const Cut kFairy[] = {{0, 0, 16, 16}, {16, 0, 16, 16}, {32, 0, 16, 16}, {48, 0, 8, 8}, {0, 16, 16, 16}, {16, 16, 8, 8}};
const Cut kObjects[] = {{0, 0, 48, 48},   {48, 0, 48, 48},  {96, 0, 48, 48}, {144, 0, 48, 48}, {192, 0, 24, 24},
                        {216, 0, 24, 24}, {240, 0, 96, 96}, {0, 48, 48, 48}, {48, 48, 48, 48}, {96, 48, 48, 48}};
const Cut kTiles[] = {{0, 0, 48, 48},   {48, 0, 48, 48}, {96, 0, 48, 48}, {144, 0, 48, 48},
                      {96, 48, 48, 48}, {0, 48, 48, 48}, {48, 48, 48, 48}};
const Cut kStageIcons[] = {{0, 0, 48, 48}, {48, 0, 48, 48}, {96, 0, 48, 48}};
// Moji: the twelve glyphs, then the first six captions from the same sheet.
const Cut kMoji[] = {{360, 100, 38, 38}, {0, 100, 38, 38},   {40, 100, 38, 38},  {80, 100, 38, 38},  {120, 100, 38, 38},
                     {160, 100, 38, 38}, {200, 100, 38, 38}, {240, 100, 38, 38}, {280, 100, 38, 38}, {320, 100, 38, 38},
                     {400, 100, 26, 38}, {426, 100, 38, 38}, {0, 0, 140, 44},    {0, 50, 300, 44},   {0, 150, 285, 80},
                     {0, 230, 210, 50},  {0, 290, 140, 50},  {280, 150, 278, 80}};
const Cut kLateCaptions[] = {{250, 230, 250, 50}, {250, 290, 100, 50}, {250, 340, 180, 50}};
const Cut kPanels[] = {{0, 80, 330, 128}, {0, 215, 330, 128}, {0, 0, 256, 80}, {276, 0, 200, 80}};
const Cut kTitle[] = {{60, 10, 630, 220}, {130, 230, 300, 120}, {300, 360, 400, 130}};

// The image files.
constexpr const char* kWalkerSheet = "Graphic/pomeli.png";
constexpr const char* kFairySheet = "Graphic/fairy.png";
constexpr const char* kObjectSheet = "Graphic/object.png";
constexpr const char* kMaskSheet = "Graphic/mapchip_b.png";
constexpr const char* kTileSheet = "Graphic/mapchip.png";
constexpr const char* kStageSheet = "Graphic/stage.png";
constexpr const char* kMojiSheet = "Graphic/moji.png";
constexpr const char* kForestFar = "Graphic/mori_1.png";
constexpr const char* kForestNear = "Graphic/mori_2.png";
constexpr const char* kWakuSheet = "Graphic/waku.png";
constexpr const char* kRockFar = "Graphic/iwa_1.png";
constexpr const char* kRockNear = "Graphic/iwa_2.png";
constexpr const char* kTitleSheet = "Graphic/title.png";
// Each load of an image file, in order: moji.png is loaded twice.
const char* const kImageLoads[] = {kWalkerSheet, kFairySheet, kObjectSheet, kMaskSheet,  kTileSheet,
                                   kStageSheet,  kMojiSheet,  kForestFar,   kForestNear, kMojiSheet,
                                   kWakuSheet,   kRockFar,    kRockNear,    kTitleSheet};

constexpr int kTrack1LoopMs = 16184, kTrack2LoopMs = 92, kMusicVolume = 96;

}  // namespace

void PlayEffect(int effect) {
    if (effect >= 0 && effect < 5) kit::PlaySound(SoundEffects[effect], kit::Play::Once);
}

void PreloadResources() {
    for (const char* file : kImageLoads) kit::PreloadImage(file);
}

int LoadResources() {
    LoadSheet(kWalkerSheet, kWalker, WalkerParts);
    LoadSheet(kFairySheet, kFairy, FairySprites);
    LoadSheet(kObjectSheet, kObjects, ObjectSprites);
    MaskTiles[0] = VisibleTiles[0] = kit::kNoHandle;
    LoadSheet(kMaskSheet, kTiles, MaskTiles + kFirstTile);
    LoadSheet(kTileSheet, kTiles, VisibleTiles + kFirstTile);
    LoadSheet(kStageSheet, kStageIcons, StageIcons);
    kit::Handle moji[18];
    LoadSheet(kMojiSheet, kMoji, moji);
    for (int i = 0; i < 12; ++i) Glyphs[i] = moji[i];
    for (int i = 0; i < 6; ++i) Captions[i] = moji[12 + i];
    Backgrounds[0] = kit::LoadImage(kForestFar);
    Backgrounds[1] = kit::LoadImage(kForestNear);
    LoadSheet(kMojiSheet, kLateCaptions, Captions + 6);
    LoadSheet(kWakuSheet, kPanels, PanelFrames);
    Backgrounds[2] = kit::LoadImage(kRockFar);
    Backgrounds[3] = kit::LoadImage(kRockNear);
    LoadSheet(kTitleSheet, kTitle, TitleParts);

    Music[0] = kit::LoadSound("sound/m_1.ogg");
    Music[1] = kit::LoadSound("sound/m_2.ogg");
    Music[2] = kit::LoadSound("sound/m_3.ogg");
    for (int i = 0; i < 5; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "sound/se_%d.wav", i + 1);
        SoundEffects[i] = kit::LoadSound(path);
    }
    kit::SetSoundLoopPoint(kTrack1LoopMs, Music[0]);
    kit::SetSoundVolume(kMusicVolume, Music[0]);
    kit::SetSoundLoopPoint(kTrack2LoopMs, Music[1]);
    kit::SetSoundVolume(kMusicVolume, Music[1]);

    MusicTrack = 0;
    ReadClearData();
    return 0;
}
