#include "StageMap.h"

#include "Ardek.h"
#include "GameState.h"
#include "SystemCalls.h"

#include <cstdio>
#include <cstdlib>

StageMap TheStageMap;
CameraPoint Camera;
TileScrollState TileScroll;

namespace {
constexpr int kHalfLeft = 10;  // box: x - 10 .. x + 9
constexpr int kHalfRight = 9;
constexpr int kHalfUp = 16;  // box: y - 16 .. y + 15
constexpr int kHalfDown = 15;
constexpr int kLandingWindow = 8;  // a platform is stood on from the top 9 pixels of its row

bool Solid(uint8_t v) { return v < kTilePlatform; }
}  // namespace

uint8_t StageMap::Tile(int r, int c) const {
    if (r < 0 || r >= kRows || c < 0 || c >= kColumns) return kTileEmpty;
    return stages[current][r * kColumns + c];
}

bool StageMap::HasSpawnCell(int stage) const {
    for (uint8_t v : stages[stage])
        if (v >= kTileFirstSpawn) return true;
    return false;
}

// A stage without a spawn cell (a missing or short file leaves zeros) is never chosen, so the
// spawn-cell search always has a cell to find.
bool StageMap::ChooseStage() {
    int candidates[kStages];
    int n = 0;
    for (int s = 0; s < kStages; ++s)
        if (HasSpawnCell(s)) candidates[n++] = s;
    if (n == 0) return false;
    current = candidates[Roll(n)];
    return true;
}

// One roll among the qualifying cells only: the same chance for each cell as rolling over all 700
// until one qualifies, but it ends on a stage without any.
bool StageMap::RandomSpawnCell(int32_t* x, int32_t* y) const {
    const uint8_t* stage = stages[current];
    int n = 0;
    for (int i = 0; i < kTiles; ++i)
        if (stage[i] >= kTileFirstSpawn) ++n;
    if (n == 0) return false;
    int pick = Roll(n);
    for (int i = 0; i < kTiles; ++i) {
        if (stage[i] < kTileFirstSpawn) continue;
        if (pick-- == 0) {
            *x = (i % kColumns) * 32 + 16;
            *y = (i / kColumns) * 32 + 16;
            return true;
        }
    }
    return false;
}

bool StageMap::Collide(int32_t x, int32_t y, int32_t vy, int32_t* nx, int32_t* ny, bool drop) const {
    const int L = x - kHalfLeft, R = x + kHalfRight, T = y - kHalfUp, B = y + kHalfDown;
    // Truncating division, as the cells of the box corners have always been found: a box just
    // above or left of the stage still meets row or column 0.
    const int cL = L / 32, cR = R / 32, rT = T / 32, rB = B / 32;
    const uint8_t TL = Tile(rT, cL), TR = Tile(rT, cR), BL = Tile(rB, cL), BR = Tile(rB, cR);
    int32_t ox = x, oy = y;

    if (Solid(TL) && Solid(TR)) {
        oy = y + 32 * (rT + 1) - T;
    } else if ((Solid(BL) && Solid(BR)) ||
               (!drop && vy >= 0 && BL == kTilePlatform && BR == kTilePlatform && B % 32 <= kLandingWindow)) {
        oy = 32 * rB - 16;
    } else if (Solid(TL) && Solid(BL)) {
        ox = 32 * (cL + 1) + 10;
    } else if (Solid(TR) && Solid(BR)) {
        ox = 32 * cR - 10;
    } else {
        struct Push {
            uint8_t tile;
            int dx, dy;
        };
        const Push pushes[4] = {
            {TL, 32 * (cL + 1) - L, 32 * (rT + 1) - T},
            {TR, 32 * cR - R - 1, 32 * (rT + 1) - T},
            {BL, 32 * (cL + 1) - L, 32 * rB - B - 1},
            {BR, 32 * cR - R - 1, 32 * rB - B - 1},
        };
        for (const Push& p : pushes) {
            if (!Solid(p.tile)) continue;
            if (std::abs(p.dx) < std::abs(p.dy)) ox += p.dx;
            else oy += p.dy;
        }
    }
    *nx = ox;
    *ny = oy;

    const int rG = (oy + 16) / 32;
    const uint8_t a = Tile(rG, (ox - kHalfLeft) / 32), b = Tile(rG, (ox + kHalfRight) / 32);
    if (Solid(a) || Solid(b)) return false;
    if (!drop && (a == kTilePlatform || b == kTilePlatform) && (oy + 16) % 32 <= kLandingWindow) return false;
    return true;
}

void StageMap::Clear() {
    for (auto& s : stages)
        for (uint8_t& v : s) v = 0;
    current = 0;
}

bool LoadStages() {
    for (int n = 1; n <= StageMap::kStages; ++n) {
        char path[256];
        std::snprintf(path, sizeof path, "./data/stage%d.dat", n);
        if (TheFileTable->OpenWithMode(0, path, "rb") == -1) {
            ShowStageErrorBox();
            return false;
        }
        TheFileTable->Read(0, TheStageMap.stages[n - 1], StageMap::kTiles);
        TheFileTable->Close(0);
    }
    return true;
}

namespace {
int32_t Limit(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
}  // namespace

void SetCamera(int32_t x, int32_t y) {
    Camera.x = Limit(x, 200, 1400);
    Camera.y = Limit(y, 112, 336);
}

void UpdateTileScroll() {
    TileScroll.column = (Camera.x - 200) / 32;
    TileScroll.row = (Camera.y - 112) / 32;
    TileScroll.offsetX = 32 * TileScroll.column - Camera.x + 200;
    TileScroll.offsetY = 32 * TileScroll.row - Camera.y + 112;
}
