#include "Battle.h"

#include "Ardek.h"
#include "GameState.h"
#include "Soldier.h"
#include "Status.h"

#include <algorithm>
#include <cstdlib>

std::vector<Obstacle> Obstacles;
std::vector<Pickup> Pickups;

namespace {
constexpr int32_t kObstacleMinWidth = 96;
constexpr int32_t kObstacleWidthRange = 288;
constexpr int32_t kObstacleColours = 3;
constexpr int32_t kPickupTypeRange = 7;  // types 2 to 8
constexpr int32_t kPickupYRange = kFloorY - kPickupSize;
// Standing on a block, or meeting its underside, allows this much overlap.
constexpr int32_t kContactReach = 11;
}  // namespace

bool Overlap(int32_t ax, int32_t ay, int32_t aw, int32_t ah, int32_t bx, int32_t by, int32_t bw, int32_t bh) {
    return ax <= bx + bw && bx <= ax + aw && ay <= by + bh && by <= ay + ah;
}

// The interval shrinks by one every 1000 frames and would reach 0 at frame 60000, where the
// modulo below would divide by zero: from frame 59000 on it stays at 1.
int32_t ObstacleInterval(int32_t frame) { return std::max(60 - frame / 1000, 1); }

void UpdateBattle() {
    Soldier& s = TheSoldier;
    if (s.health <= 0) {
        s.bestScore = std::max(s.bestScore, s.score);
        Scene = kSceneResult;
        WriteBestScore(s.bestScore);
        ResultBest = s.bestScore;
    }
    if (BattleFrame % ObstacleInterval(BattleFrame) == 0) SpawnObstacle();
    if (BattleFrame % kPickupInterval == 0) SpawnPickup();
    for (Pickup& p : Pickups) p.x -= ScrollSpeed;
    for (Obstacle& o : Obstacles) o.x -= ScrollSpeed;
    s.Update();
    SweepPickups();
    SweepObstacles();
    ++BattleFrame;
}

void SpawnObstacle() {
    int32_t lane = std::rand() % kLanes;
    const int32_t width = std::rand() % kObstacleWidthRange + kObstacleMinWidth;
    const int32_t colour = std::rand() % kObstacleColours;
    // A lane is busy while its newest block still reaches past the right edge; with all four
    // busy the block is skipped.
    for (int32_t tries = 0; tries < kLanes; ++tries, lane = (lane + 1) % kLanes) {
        const bool busy = std::any_of(Obstacles.begin(), Obstacles.end(), [&](const Obstacle& o) {
            return o.y == lane * kLaneHeight && o.x + o.width > kScreenWidth;
        });
        if (!busy) {
            Obstacles.push_back({kScreenWidth, lane * kLaneHeight, width, kLaneHeight, colour});
            return;
        }
    }
}

void SpawnPickup() {
    const int32_t y = std::rand() % kPickupYRange;
    const int32_t type = std::rand() % kPickupTypeRange + 2;
    Pickups.push_back({kScreenWidth, y, kPickupSize, kPickupSize, type});
}

void SweepObstacles() {
    std::erase_if(Obstacles, [](const Obstacle& o) { return o.x + o.width < 0; });
}

void SweepPickups() {
    std::erase_if(Pickups, [](const Pickup& p) { return p.x + p.width < 0; });
}

// Every test of the pass uses the soldier's y as it was when the pass began. After an erase the
// pass goes on at the next position, so the record that moved into the freed one is not tested.
int32_t CollideObstacles() {
    Soldier& s = TheSoldier;
    const int32_t y0 = s.y;
    int32_t result = kContactNone;
    for (size_t i = 0; i < Obstacles.size(); ++i) {
        const Obstacle o = Obstacles[i];
        if (!Overlap(s.x, y0, s.width, s.height, o.x, o.y, o.width, o.height)) continue;
        if (y0 + s.height <= o.y + kContactReach && result != kContactSide) {
            s.y = o.y - s.height;
            result = kContactStand;
        } else if (o.y + o.height <= y0 + kContactReach && result == kContactNone) {
            s.y = o.y + o.height;
            result = kContactHead;
        } else {
            Obstacles.erase(Obstacles.begin() + static_cast<std::ptrdiff_t>(i));
            result = kContactSide;
        }
    }
    return result;
}

void CollidePickups() {
    Soldier& s = TheSoldier;
    for (size_t i = 0; i < Pickups.size(); ++i) {
        const Pickup p = Pickups[i];
        if (!Overlap(s.x, s.y, s.width, s.height, p.x, p.y, p.width, p.height)) continue;
        Pickups.erase(Pickups.begin() + static_cast<std::ptrdiff_t>(i));
        s.ApplyPickup(p.type);
    }
}

namespace {
int32_t BreakObstacle(size_t i) {
    const int32_t points = (kLanes - Obstacles[i].y / kLaneHeight) * 10;
    Obstacles.erase(Obstacles.begin() + static_cast<std::ptrdiff_t>(i));
    SoundFacade->Play(kSndBreak, false);
    return points;
}
}  // namespace

// The stones break the oldest block in their box, every other weapon all of them (tested from the
// newest, so erasing never moves a block that is still to be tested).
int32_t HitObstacles(int32_t weaponType) {
    Soldier& s = TheSoldier;
    const Weapon& w = s.Active();
    const int32_t top = s.y + w.dy;
    auto inBox = [&](const Obstacle& o) {
        return Overlap(w.anchorX, top, w.reach, w.boxHeight, o.x, o.y, o.width, o.height);
    };
    int32_t points = 0;
    if (weaponType == kWeaponStones) {
        for (size_t i = 0; i < Obstacles.size(); ++i)
            if (inBox(Obstacles[i])) return BreakObstacle(i);
        return 0;
    }
    for (size_t i = Obstacles.size(); i-- > 0;)
        if (inBox(Obstacles[i])) points += BreakObstacle(i);
    return points;
}
