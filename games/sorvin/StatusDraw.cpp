#include "Ardek.h"
#include "GameState.h"
#include "HighScores.h"
#include "Player.h"
#include "StageMap.h"
#include "Status.h"

#include <cstring>

namespace {
constexpr int kGlyphStep = 9;
constexpr int kFirstDigitGlyph = 26;

void DrawGlyph(int glyph, int x, int y) {
    DrawFacade->DrawRegion(kTexFont, x, y, (glyph % 8) * 8, (glyph / 8) * 8, 8, 8, 0);
}
}  // namespace

void DrawNumber(int32_t value, int x, int y) {
    int32_t power = 10000000;
    for (int k = 0; k < 8; ++k, power /= 10) DrawGlyph(kFirstDigitGlyph + (value / power) % 10, x + kGlyphStep * k, y);
}

void DrawScore(int x, int y) { DrawNumber(Score, x, y); }

void DrawHighScoreRow(int place) {
    static const char* const kSuffix[] = {"ST", "ND", "RD", "TH", "TH"};
    int y = 48 + 10 * place;
    DrawGlyph(27 + place, 146, y);
    DrawGlyphText(kSuffix[place], 155, y);
    DrawNumber(HighScoreTable[place], 182, y);
}

void DrawGlyphText(const char* text, int x, int y) {
    for (int i = 0; text[i]; ++i)
        if (text[i] >= 'A' && text[i] <= 'Z') DrawGlyph(text[i] - 'A', x + kGlyphStep * i, y);
}

void DrawGlyphTextCentered(const char* text, int y) {
    DrawGlyphText(text, GlyphTextCenteredX(static_cast<int>(std::strlen(text))), y - 4);
}

void DrawGlyphLegend() {
    for (const GlyphRow& row : GlyphLegend)
        for (int i = 0; i < row.count; ++i) DrawGlyph(row.glyphs[i], row.x + kGlyphStep * i, row.y);
}

void DrawStatusPanel() {
    int sx = ScreenX(ThePlayer.x, Camera), sy = ScreenY(ThePlayer.y, Camera);
    int y0 = (sx < 200 && sy < 112) ? 185 : 8;
    DrawFacade->FillRectangle(46, y0, GameTimer * 56 / kGameTimerLimit, 8, 0xFF000000);
    DrawFacade->FillRectangle(36, y0 + 12, 64, 16, 0xFFFF0000);
    int w = static_cast<int>(static_cast<double>(HealthGauge.shown) / HealthGauge.maximum * 64);
    DrawFacade->FillRectangle(36, y0 + 12, w, 16, 0xFF33FF00);
    DrawFacade->DrawRegion(kTexHpBar, 8, y0, 0, 0, 128, 32, 0);
}

void DrawBackground() {
    const int32_t g = GameTimer, cx = Camera.x, cy = Camera.y;
    DrawFacade->DrawRegion(kTexSky, 0, 0, 0, 0, 400, 225, 0);
    if (g == 1200) SoundFacade->SetFrequency(kSndBgm, static_cast<uint32_t>(FastMusicFrequency));
    for (int32_t k = (cx - 200) / 300; 128 + 300 * k < cx + 328; ++k) {
        int s = 0;
        if (g >= 1800) s = Roll(65) - 32;
        else if (g >= 1500) s = Roll(17) - 8;
        DrawFacade->DrawRegionCentered(kTexTree, 128 + 300 * k - cx + 200 + s, 400 - cy, 0, 0, 256, 256, 0);
    }
    if (g < 600) return;
    uint32_t a = 0x7F;
    if (g < 1200) {
        double f = (g - 600) / 600.0;
        a = static_cast<uint32_t>(f * f * 128);
    }
    DrawFacade->SetBlendMode(1);
    DrawFacade->FillRectangle(0, 0, 400, 225, (a << 24) + 0xC41000u);
    DrawFacade->SetBlendMode(0);
}
