// What a Talvex frame must draw, as the lines of the recording drawing stand-in, worked out from the
// game's drawing rules (positions, label cells, scales, colours, alphas) rather than from its code:
// the tables of the scene tests are built from these.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "games/talvex/Talvex.h"
#include "tests/support/Format.h"

namespace talvex_lines {

using Lines = std::vector<std::string>;
using game_test::Format;

inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline Lines operator+(Lines a, const std::string& b) {
    a.push_back(b);
    return a;
}

inline std::string Clear() { return "ClearTarget FF000080"; }
inline std::string Fill(int x, int y, int w, int h, uint32_t c) {
    return Format("FillRectangle %d %d %d %d %08X", x, y, w, h, c);
}
inline std::string Black(int alpha) { return Fill(0, 0, 640, 480, static_cast<uint32_t>(alpha & 0xFF) << 24); }
inline std::string White(int alpha) {
    return Fill(0, 0, 640, 480, static_cast<uint32_t>(alpha & 0xFF) << 24 | 0xFFFFFF);
}
inline std::string Dim() { return Fill(0, 0, 640, 480, 0x80000000u); }
inline std::string TitlePicture(int x = 0) { return Format("DrawRegion 2 %d 0 0 0 640 480 0", x); }
// A label of the sheet: its row (source y) and width, every label 8 high from source x 0.
inline std::string Label(int x, int y, int sy, int w, double scale) {
    return Format("DrawRegionScaled 4 %d %d 0 %d %d 8 %.3f 0", x, y, sy, w, scale);
}
inline std::string LabelCentered(int x, int y, int sy, int w, double scale) {
    return Format("DrawRegionScaledCentered 4 %d %d 0 %d %d 8 %.3f 0", x, y, sy, w, scale);
}

inline std::string Digits(int32_t value, int minDigits) {
    std::string s = std::to_string(value);
    while (static_cast<int>(s.size()) < minDigits) s = "0" + s;
    return s;
}

// The digits in the tint of the colour, the rightmost drawn first; the tint back to white after.
inline Lines Number(int x, int y, int64_t value, uint32_t colour, int minDigits, int32_t maximum, double scale) {
    if (value > maximum) value = maximum;
    const std::string d = Digits(static_cast<int32_t>(value), minDigits);
    Lines out = {Format("SetTextureTint 4 %08X", colour)};
    for (int k = static_cast<int>(d.size()) - 1; k >= 0; --k)
        out.push_back(Format("DrawRegionScaled 4 %d %d %d 0 4 8 %.3f 0", static_cast<int>(x + 5 * k * scale), y,
                             4 * (d[k] - '0'), scale));
    out.push_back("SetTextureTint 4 FFFFFFFF");
    return out;
}
inline Lines NumberRight(int x, int y, int64_t value, uint32_t colour, int32_t maximum, double scale) {
    if (value > maximum) value = maximum;
    const std::string d = Digits(static_cast<int32_t>(value), 4);
    Lines out = {Format("SetTextureTint 4 %08X", colour)};
    for (int k = 1; k <= static_cast<int>(d.size()); ++k)
        out.push_back(Format("DrawRegionScaled 4 %d %d %d 0 4 8 %.3f 0", static_cast<int>(x - 5 * k * scale), y,
                             4 * (d[d.size() - k] - '0'), scale));
    out.push_back("SetTextureTint 4 FFFFFFFF");
    return out;
}

// The spinning coin: its face by the sign of cos(t / 10), t divided as an integer.
inline std::string CoinCursor(int x, int y, int32_t t) {
    const double f = std::cos(static_cast<double>(t / 10));
    return Format("DrawRegionStretchedCentered 1 %d %d %d 0 16 16 %d 16 0", x, y, f < 0 ? 16 : 0,
                  static_cast<int>(16 * f));
}

inline Lines ScoreLine(int32_t best, int32_t score) {
    return Lines{Label(480, 0, 8, 40, 2.0), Label(500, 20, 16, 40, 2.0)} +
           Number(560, 0, best > score ? best : score, kWhite, 8, 99999999, 2.0) +
           Number(560, 20, score, kWhite, 8, 99999999, 2.0);
}
// The score line over what the frame drew, with the current board's best.
inline Lines ScoreLine() { return ScoreLine(RankingBoards[0][0].score, CurrentResult.score); }

struct BoardLabel {
    int sy, w;
};
constexpr BoardLabel kBoardLabel[3] = {{16, 30}, {32, 20}, {24, 22}};  // score, distance, coins

// One board at y offset `y`; the row `mine` (or none, -1) in yellow.
inline Lines Board(int y, int b, int mine) {
    const BoardLabel& l = kBoardLabel[(b + 2) % 3];
    const BoardLabel& r = kBoardLabel[(b + 1) % 3];
    const BoardLabel& m = kBoardLabel[b];
    Lines out = {LabelCentered(320, y + 80, 8, 40, 2.0),
                 LabelCentered(240, y + 120, l.sy, l.w, 2.0),
                 LabelCentered(400, y + 120, r.sy, r.w, 2.0),
                 LabelCentered(320, y + 120, m.sy, m.w, 3.0),
                 Label(145, y + 160, 16, 30, 2.0),
                 Label(295, y + 160, 32, 20, 2.0),
                 Label(420, y + 160, 24, 22, 2.0)};
    for (int i = 0; i < 10; ++i) {
        const RankingEntry& e = RankingBoards[b][i];
        const int row = y + 190 + 20 * i;
        const uint32_t c = i == mine ? 0xFFFFFF00u : 0xFFFFFFFFu;
        out = out + Number(135, row, e.score, c, 8, 99999999, 2.0) + NumberRight(340, row, e.distance, c, 99999, 2.0) +
              Number(421, row, e.coins, c, 4, 9999, 2.0);
    }
    return out;
}

inline std::string Trunc(const char* fmt, double v) { return Format(fmt, static_cast<int>(std::trunc(v))); }

// The flight's field as the Play scene draws it from the state it leaves.
inline Lines Field() {
    const int32_t distance = CurrentResult.distance;
    const int y = static_cast<int>(std::trunc(Flight.y));
    Lines out = {Format("DrawRegion 3 0 0 %d 0 640 480 0", distance),
                 Format("DrawRegionRotatedDegrees 0 80 %d 0 %d 72 24 %.3f 0", y, 24 * ((distance / 24) % 3),
                        Flight.angle + 0.0)};
    if (Flight.onGround)
        out.push_back(Format("DrawRegionCentered 5 72 %d 0 %d 72 24 0", y,
                             24 * ((static_cast<int>(std::trunc(Flight.x + 12)) / 46) % 2)));
    for (int i = 0; i < kCoinSlots; ++i) {
        const Coin& c = Coins[i];
        if (c.active) {
            const double f = std::cos(c.phase);
            out.push_back(Format("DrawRegionStretchedCentered 1 %d %d %d 0 16 16 %d 16 0",
                                 static_cast<int>(std::trunc(c.x)), static_cast<int>(std::trunc(c.y)), f > 0 ? 0 : 16,
                                 static_cast<int>(std::trunc(16 * std::fabs(f)))));
        }
        const SmokePuff& p = SmokePuffs[i];
        if (p.life > 0) {
            out.push_back(Format("SetTextureOpacity 5 %d", 160 + 4 * p.life));
            out.push_back(Format("DrawRegionScaledCentered 5 %d %d 72 0 16 16 %.3f 0",
                                 static_cast<int>(std::trunc(p.x)), static_cast<int>(std::trunc(p.y)),
                                 1.5 / std::sqrt(std::sqrt(static_cast<double>(p.life)))));
        }
    }
    out.push_back("SetTextureOpacity 5 192");
    out.push_back(Format("DrawRegion 3 0 448 %d 448 640 32 0", distance));
    return out;
}

// The result screen's field for a stall (scene 3) or a crash (4): coins standing, no smoke.
inline Lines ResultField(int scene) {
    const int32_t distance = CurrentResult.distance;
    Lines out = {Format("DrawRegion 3 0 0 %d 0 640 480 0", distance)};
    for (const Coin& c : Coins) {
        if (!c.active) continue;
        const double f = std::cos(c.phase);
        out.push_back(Format("DrawRegionStretchedCentered 1 %d %d %d 0 16 16 %d 16 0",
                             static_cast<int>(std::trunc(c.x)), static_cast<int>(std::trunc(c.y)), f > 0 ? 0 : 16,
                             static_cast<int>(std::trunc(16 * std::fabs(f)))));
    }
    out.push_back(Format("DrawRegionRotatedDegrees 0 80 %d 0 0 72 24 %.3f 0",
                         static_cast<int>(std::trunc(Flight.y + 16 * (scene - 3))), 90.0 * (scene + 1)));
    out.push_back(Format("DrawRegion 3 0 448 %d 448 640 32 0", distance));
    return out;
}

// The mark of a place on a board: new record for the first, ranked for the other nine.
inline Lines Mark(int x, int y, int place) {
    if (place == 0) return {Label(x, y, 64, 61, 2.0)};
    if (place > 0) return {Label(x, y, 48, 40, 2.0)};
    return {};
}

// The result panel at frame t, raised by `lift`; `all` draws every element (while it rises);
// places[b] is where the result stands on board b.
inline Lines ResultPanel(int t, int lift, bool all, const int (&places)[3]) {
    const RankingEntry& r = CurrentResult;
    Lines out = {LabelCentered(320, 160 - lift, 56, 51, 2.0), Label(140, 220 - lift, 32, 20, 2.0)};
    if (all || t > 30)
        out = out + NumberRight(260, 220 - lift, r.distance, kWhite, 999999, 2.0) +
              Format("DrawRegionScaled 4 260 %d 20 32 5 8 2.000 0", 220 - lift) +
              Number(340, 220 - lift, int64_t{r.distance} * 100, kWhite, 8, 99999999, 2.0) +
              Mark(440, 220 - lift, places[1]);
    out = out + Label(140, 240 - lift, 24, 40, 2.0);
    if (all || t > 90)
        out = out + NumberRight(260, 240 - lift, r.coins, kWhite, 9999, 2.0) +
              Number(340, 240 - lift, int64_t{r.coins} * 100000, kWhite, 8, 99999999, 2.0) +
              Mark(440, 240 - lift, places[2]);
    out = out + Fill(130, 275 - lift, 440, 3, kWhite) + Label(140, 290 - lift, 16, 40, 2.0);
    if (all || t > 150)
        out = out + Number(340, 290 - lift, r.score, kWhite, 8, 99999999, 2.0) + Mark(440, 290 - lift, places[0]);
    return out;
}

// The lines after the last one that begins with `prefix` (all of them when there is none).
inline Lines After(const Lines& log, const std::string& prefix) {
    for (size_t i = log.size(); i-- > 0;)
        if (log[i].compare(0, prefix.size(), prefix) == 0)
            return Lines(log.begin() + static_cast<std::ptrdiff_t>(i) + 1, log.end());
    return log;
}
// The ground strip, the last line of the flight's field.
constexpr const char* kGroundStrip = "DrawRegion 3 0 448 ";

}  // namespace talvex_lines
