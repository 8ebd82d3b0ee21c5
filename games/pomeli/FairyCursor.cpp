// The cursor read once a frame and the fairy that flies after it at 3 pixels a frame.
#include <cmath>

#include "Objects.h"
#include "Resources.h"
#include "kit/Kit.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kFairySpeed = 3;
constexpr double kTurnStep = 0.01;
constexpr int kTurnSteps = 5;
constexpr int kIdleFramesPerPicture = 6;
constexpr int kHoldLeft = 32, kHoldRight = 608, kHoldTop = 32, kHoldBottom = 448;
}  // namespace

int FairyCursor::Update(bool editor) {
    PrevMouseX = MouseX;
    PrevMouseY = MouseY;
    if (!editor)
        kit::DrawImageCentred(static_cast<int>(FairyX), static_cast<int>(FairyY), 1.0, 0.0,
                              FairySprites[(IdleFrames / kIdleFramesPerPicture) % 3], true);
    int x = 0, y = 0;
    kit::GetMousePosition(&x, &y);
    MouseX = x;
    MouseY = y;
    if (kit::GetMouseButtons() & kit::kMouseLeft) return kLeftHeld;
    FairyX += std::cos(Heading) * kFairySpeed;
    FairyY += std::sin(Heading) * kFairySpeed;
    if (!editor) {
        // Each warp keeps the other coordinate as read; MouseX and MouseY stay as read this frame.
        if (MouseX < kHoldLeft) kit::WarpMouse(kHoldLeft, MouseY);
        if (MouseX > kHoldRight) kit::WarpMouse(kHoldRight, MouseY);
        if (MouseY < kHoldTop) kit::WarpMouse(MouseX, kHoldTop);
        if (MouseY > kHoldBottom) kit::WarpMouse(MouseX, kHoldBottom);
    }
    TargetHeading = std::atan2(MouseY - FairyY, MouseX - FairyX);
    if (TargetHeading - Heading < -kPi) Heading -= 2 * kPi;
    if (TargetHeading - Heading > kPi) Heading += 2 * kPi;
    for (int i = 0; i < kTurnSteps; ++i) {
        if (TargetHeading < Heading) Heading -= kTurnStep;
        if (TargetHeading >= Heading) Heading += kTurnStep;
    }
    if (MouseX != PrevMouseX || MouseY != PrevMouseY) return kMoved;
    IdleFrames += 1;
    return kStill;
}
