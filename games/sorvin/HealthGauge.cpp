#include "Status.h"

// Both the gauge and the player start from the same constant, never from each other.
HealthGaugeState HealthGauge;

void EaseHealthGauge() {
    HealthGaugeState& g = HealthGauge;
    if (g.shown == g.target) return;
    int32_t step = (g.target - g.shown) / 8;
    if (step == 0) step = g.target > g.shown ? 1 : -1;
    g.shown += step;
}

int GlyphTextCenteredX(int n) { return 200 - (n / 2) * 9 - (n % 2 ? 5 : 0); }

const GlyphRow GlyphLegend[3] = {
    {173, 124, 6, {25, 55, 9, 20, 12, 15}},
    {164, 136, 8, {23, 55, 0, 19, 19, 0, 2, 10}},
    {155, 148, 10, {0, 17, 17, 14, 22, 55, 12, 14, 21, 4}},
};
