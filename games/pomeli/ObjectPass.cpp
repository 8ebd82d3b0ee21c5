// The object pass of a stage frame: contact with the walker, turrets firing, chasers and hazard
// walkers moving. It runs after the walker, on the mask (Walker objects probe it here).
#include <cmath>
#include <cstdlib>

#include "GameMain.h"
#include "kit/Kit.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTurretPeriod = 120;
constexpr double kTurretReach = 96;
constexpr int kRingBullets = 6;
constexpr double kBulletSpeed = 1.5;
constexpr double kChaserSpeed = 0.5;
constexpr double kWalkerGravity = 0.2, kWalkerStep = 0.3;

int ContactDistance(int kind) {
    switch (kind) {
    case kGoal: return kContactGoal;
    case kDropper:
    case kDropperHeavy:
    case kTurret:
    case kBullet: return kContactSmall;
    case kChaser: return kContactChaser;
    case kHazardWalker: return kContactWalker;
    default: return 0;
    }
}

bool Solid(double x, double y, Object& o) {
    o.ProbeColor = kit::ReadPixel(static_cast<int>(x), static_cast<int>(y));
    return o.ProbeColor == kSolid;
}

}  // namespace

void GameMain::ObjectPass() {
    // The walker's world position, truncated as the contact test takes it.
    const int wx = static_cast<int>(Hero.X - ScrollX), wy = static_cast<int>(Hero.Y - ScrollY);
    const double wxd = Hero.X - ScrollX, wyd = Hero.Y - ScrollY;
    for (EnemyData& o : Objects) {
        if (!o.Active) continue;
        const int k = o.Action();
        const int d = ContactDistance(k);
        const bool contact =
            d > 0 && std::abs(static_cast<int>(o.X) - wx) < d && std::abs(static_cast<int>(o.Y) - wy) < d;
        if (contact) {
            if (k == kGoal) GoalReached();
            else StageLost();
        }
        switch (k) {
        case kTurret:
            if (FrameCounter % kTurretPeriod == 1 && std::fabs(o.X + ScrollX - Hero.X) < kTurretReach) {
                const double base = kit::Random(6280) / 1000.0;
                const double x = o.X, y = o.Y;
                for (int i = 0; i < kRingBullets; ++i) SpawnBullet(x, y, kBulletSpeed, base + i * kPi / 3);
            }
            break;
        case kChaser: {
            double a = std::atan2(wyd - o.Y, wxd - o.X);
            if (a < 0) a += 2 * kPi;
            o.X += std::cos(a) * kChaserSpeed;
            o.Y += std::sin(a) * kChaserSpeed;
            o.Flip = wxd <= o.X;
            break;
        }
        case kHazardWalker: {
            const double sx = ScrollX, sy = ScrollY;
            // It acts only while on screen.
            if (!(o.X + sx > 16 && o.X + sx < 632 && o.Y + sy > 16)) break;
            o.Speed += kWalkerGravity;
            o.X += o.Facing ? kWalkerStep : -kWalkerStep;
            o.Y += o.Speed;
            if (Solid(o.X + sx, o.Y + sy + 24, o)) {
                o.Speed = 0;
                for (int i = 0; i < 4; ++i)
                    if (Solid(o.X + sx, o.Y + sy + 23, o)) o.Y -= 1;
            }
            if (Solid(o.Facing ? o.X + sx + 24 : o.X + sx - 24, o.Y + sy, o)) o.Facing = !o.Facing;
            break;
        }
        default: break;
        }
    }
}
