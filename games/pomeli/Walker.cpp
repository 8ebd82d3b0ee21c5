// The walker: flicks, walking, gravity, landing with the step-up, walls, and its six-part drawing.
#include <cmath>

#include "Objects.h"
#include "Resources.h"
#include "kit/Kit.h"

namespace {

constexpr int kFlickX = 60, kFlickUp = 40;
constexpr double kLeftEdge = 48, kRightEdge = 592;
constexpr double kGravity = 0.2;
constexpr int kStepUps = 4;
constexpr int kBlinkPeriod = 96;

bool Probe(Object& o, double x, double y) {
    o.ProbeColor = kit::ReadPixel(static_cast<int>(x), static_cast<int>(y));
    return o.ProbeColor == kSolid;
}

}  // namespace

int PlayerData::Action() {
    Move(0, 0);
    return 0;
}

void PlayerData::Move(int dx, int dy) {
    if (!(kit::GetMouseButtons() & kit::kMouseLeft)) {
        if (dx < -kFlickX) Direction = kWalkLeft;
        else if (dx > kFlickX) Direction = kWalkRight;
        if (dy < -kFlickUp) Direction = kStand;
    }
    if (Direction == kWalkRight) {
        Facing = false;
        X += 1;
    } else if (Direction == kWalkLeft) {
        Facing = true;
        X -= 1;
    }
    if (X < kLeftEdge || X > kRightEdge) Direction = kStand;
    Y += Speed;
    Speed += kGravity;
    // ProbeColor holds the feet probe read before this frame's move.
    if (ProbeColor == kSolid) {
        Speed = 0;
        for (int i = 0; i < kStepUps; ++i) {
            if (!Probe(*this, X, Y - 47) && Probe(*this, X, Y + 47)) Y -= 1;
        }
    }
    if (Probe(*this, Facing ? X - 40 : X + 40, Y - 48)) Direction = kStand;
    Draw();
    Age += 1;
}

void PlayerData::Draw() {
    BlinkCounter += 1;
    const bool walking = Direction == kWalkRight || Direction == kWalkLeft;
    double s = 0;
    if (walking) {
        WalkPhase += 0.2;
        s = std::cos(WalkPhase);
    }
    const int f = Facing ? 1 : 0;
    const int blink = BlinkCounter % kBlinkPeriod;
    const int head = (blink == 65 || blink == 66) ? 6 : (blink == 68 || blink == 69) ? 7 : 0;
    struct Part {
        int image;
        double x, y, swing;
    };
    const Part parts[6] = {
        {5, X + 8 - 16 * f, Y + 28, 0.5},
        {4, X - 4 + 8 * f, Y + 28, -0.5},
        {3, X + 8 - 16 * f, Y, -0.125},
        {1, X, Y + 14, 0},
        {head, X, Y - 22, 0},
        {2, X - 5 + 10 * f, Y + 4, 0.125},
    };
    for (const Part& p : parts)
        kit::DrawImageCentred(static_cast<int>(p.x), static_cast<int>(p.y), 2.0, walking ? s * p.swing : 0.0,
                              WalkerParts[p.image], true, Facing);
    if (BlinkCounter > kBlinkPeriod) BlinkCounter = 48 - kit::Random(96);
}
