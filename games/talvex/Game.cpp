// The four callbacks of Talvex and the drawing helpers every scene shares: numbers from the
// digit glyphs, the spinning-coin cursor, the overlays and the title picture.
#include <cmath>
#include <cstring>

#include "Ardek.h"
#include "Talvex.h"

namespace {
struct TextureFile {
    int number;
    const char* path;
    uint32_t colorKey;
};

// 0x00FFFFFF keys out the colour of the image's top-left pixel.
constexpr TextureFile kTextures[] = {
    {kTexPlane, "Data/Talvex.png", 0x00FFFFFFu},
    {kTexCoin, "Data/Coin.png", 0x00FFFFFFu},
    {kTexTitle, "Data/Title.png", 0},
    {kTexBack, "Data/Back.png", 0},
    {kTexLabels, "Data/Moji.png", 0x00FFFFFFu},
    {kTexSmoke, "Data/Smoke.png", 0x00FFFFFFu},
    {kTexLogo, "Data/dotlogo.png", 0x00FFFFFFu},
};

int DigitCount(int32_t v) {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

int32_t Held(int32_t value, int32_t maximum) { return value > maximum ? maximum : value < 0 ? 0 : value; }
}  // namespace

int GameConfigure() {
    WindowFacade->SetTitle("ゲームタイトル");
    WindowFacade->SetIconByName("MULTI_ICON");
    return 0;
}

int GameLoad() {
    for (const TextureFile& t : kTextures) DrawFacade->LoadTextureFile(t.number, t.path, t.colorKey, 0);
    SoundFacade->LoadSoundFile(kSndFlight, "Data/rulvo.ogg", true);
    SoundFacade->LoadSoundFile(kSndTitle, "Data/qz72.ogg", true);
    Scene = kSceneLogo;
    SceneTimer = 0;
    Selection = 0;
    FrameIndex = 0;
    ReplayMode = 0;
    GameRand.Seed(MillisecondClock());
    std::memset(ClimbTrack, 0, sizeof ClimbTrack);
    std::memset(DiveTrack, 0, sizeof DiveTrack);
    SetDefaultRankings();
    LoadProfile();
    ResetFlight();
    return 0;
}

int GameFrame() {
    DrawFacade->ClearTarget(kClearColour);
    if (RunScene()) return 1;
    if (Scene != kSceneLogo) DrawScoreLine();
    return 0;
}

// Nothing is saved at exit: every result was saved when its flight ended.
void GameRelease() {}

void DrawScoreLine() {
    DrawFacade->DrawRegionScaled(kTexLabels, 480, 0, 0, 8, 40, 8, 2.0, 0);
    DrawFacade->DrawRegionScaled(kTexLabels, 500, 20, 0, 16, 40, 8, 2.0, 0);
    const int32_t best = RankingBoards[0][0].score;
    DrawNumber(560, 0, best > CurrentResult.score ? best : CurrentResult.score, kWhite, 8, 99999999, 2.0);
    DrawNumber(560, 20, CurrentResult.score, kWhite, 8, 99999999, 2.0);
}

void DrawNumber(int x, int y, int32_t value, uint32_t colour, int minDigits, int32_t maximum, double scale) {
    value = Held(value, maximum);
    const int n = DigitCount(value);
    const int digits = n > minDigits ? n : minDigits;
    DrawFacade->SetTextureTint(kTexLabels, colour);
    int32_t rest = value;
    for (int k = digits - 1; k >= 0; --k) {
        const int digit = rest % 10;
        rest /= 10;
        DrawFacade->DrawRegionScaled(kTexLabels, static_cast<int>(x + 5 * k * scale), y, 4 * digit, 0, 4, 8, scale, 0);
    }
    DrawFacade->SetTextureTint(kTexLabels, kWhite);
}

void DrawNumberRightAligned(int x, int y, int32_t value, uint32_t colour, int32_t maximum, double scale) {
    value = Held(value, maximum);
    const int n = DigitCount(value);
    const int digits = n > 4 ? n : 4;
    DrawFacade->SetTextureTint(kTexLabels, colour);
    int32_t rest = value;
    for (int k = 1; k <= digits; ++k) {
        const int digit = rest % 10;
        rest /= 10;
        DrawFacade->DrawRegionScaled(kTexLabels, static_cast<int>(x - 5 * k * scale), y, 4 * digit, 0, 4, 8, scale, 0);
    }
    DrawFacade->SetTextureTint(kTexLabels, kWhite);
}

// The coin turns in steps: the timer is divided as an integer.
void DrawCoinCursor(int x, int y, int32_t timer) {
    const double f = std::cos(static_cast<double>(timer / 10));
    DrawFacade->DrawRegionStretchedCentered(kTexCoin, x, y, f < 0 ? 16 : 0, 0, 16, 16, static_cast<int>(16 * f), 16, 0);
}

void DrawBlack(int alpha) { DrawFacade->FillRectangle(0, 0, 640, 480, DrawFacade->PackColor(alpha, 0, 0, 0)); }

void DrawDim() { DrawFacade->FillRectangle(0, 0, 640, 480, kDimColour); }

void DrawTitlePicture() { DrawFacade->DrawRegion(kTexTitle, 0, 0, 0, 0, 640, 480, 0); }
