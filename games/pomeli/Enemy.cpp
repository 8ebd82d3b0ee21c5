// Stage objects drawn, and the droppers and bullets that move and probe after the visible terrain.
#include <cmath>

#include "Objects.h"
#include "Resources.h"
#include "kit/Kit.h"

namespace {

constexpr double kDropperGravity = 0.2;
constexpr double kDropperReach = 64;
constexpr int32_t kBulletLife = 128;
constexpr int kFrameSwap = 16;  // frames each of a two-frame animation shows

void Centred(double x, double y, int sprite, double scale = 1.0, double angle = 0.0, bool mirror = false) {
    kit::DrawImageCentred(static_cast<int>(x), static_cast<int>(y), scale, angle, ObjectSprites[sprite], true, mirror);
}

bool Probe(Object& o, double x, double y) {
    o.ProbeColor = kit::ReadPixel(static_cast<int>(x), static_cast<int>(y));
    return o.ProbeColor == kSolid;
}

}  // namespace

int EnemyData::Update(double sx, double sy, double walkerX, double walkerY) {
    Age += 1;
    switch (Kind) {
    case kStartMark: Centred(X + sx, Y + sy, 0); break;
    case kGoal: Centred(X + sx, Y + sy, 1); break;
    case kTurret: Centred(X + sx, Y + sy, 3); break;
    case kDropper:
    case kDropperHeavy:
        if (Y + sy < walkerY && X + sx - kDropperReach < walkerX && walkerX < X + sx + kDropperReach) Falling() = true;
        if (Falling()) {
            bool landed = Probe(*this, X + sx, Y + sy + 24);
            Y += Speed;
            Speed += kDropperGravity;
            if (landed) {
                Speed = 0;
                for (int i = 0; i < 4; ++i)
                    if (Probe(*this, X + sx, Y + sy + 23)) Y -= 1;
            }
        }
        Centred(X + sx, Y + sy, Kind - 1);
        break;
    case kBullet:
        Centred(X + sx, Y + sy, 4 + (Age / kFrameSwap) % 2);
        X += std::cos(Angle) * Speed;
        Y += std::sin(Angle) * Speed;
        if (Age > kBulletLife) Active = false;
        if (Probe(*this, X + sx, Y + sy)) Active = false;
        break;
    case kChaser: Centred(X + sx, Y + sy, 6, 1.5, std::sin(Age * 0.05) / 5, Flip); break;
    case kHazardWalker: Centred(X + sx, Y + sy, 7 + (Age / kFrameSwap) % 2); break;
    default: break;
    }
    return Kind;
}
