// What the game shows around the play: the eased health bar and the status panel with the time
// gauge, the score and high-score rows and the key legend in the 8 x 8 bitmap font, and the play
// field's background, whose sky darkens, trees shake and music speeds up as GameTimer runs.
#pragma once
#include <cstdint>

struct HealthGaugeState {
    int32_t maximum = 100;
    int32_t shown = 100;
    int32_t target = 100;
};
extern HealthGaugeState HealthGauge;

// Moves the shown value an eighth of the way to the target, at least one point.
void EaseHealthGauge();

// The glyph rows of the stage introduction's key legend.
struct GlyphRow {
    int x, y;
    int count;
    int glyphs[10];
};
extern const GlyphRow GlyphLegend[3];

// A number as eight glyphs with leading zeros.
void DrawNumber(int32_t value, int x, int y);
void DrawScore(int x, int y);
void DrawHighScoreRow(int place);
// Capital letters A..Z as glyphs, one every 9 pixels; any other character only takes its place.
void DrawGlyphText(const char* text, int x, int y);
// Centred on the middle of the 400-pixel frame, y the vertical middle.
void DrawGlyphTextCentered(const char* text, int y);
// The x at which DrawGlyphTextCentered starts a text of n characters.
int GlyphTextCenteredX(int n);
void DrawGlyphLegend();
void DrawStatusPanel();
void DrawBackground();
