#include "Title.h"

#include <cmath>
#include <new>

#include "Resources.h"
#include "kit/Kit.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kWobbleStep = 0.05;
constexpr double kSpinStep = 0.2;
constexpr int kDarkenStep = 8;  // the start's black box darkens by 8 a frame
constexpr int kButtonX = 380, kButtonSlide = 24, kUpperY = 280, kLowerY = 400;
}  // namespace

GameMode* NewTitleScreen() { return new (std::nothrow) GameTitle; }

GameTitle::GameTitle() {
    kit::SetTransparentColour(0, 0, 0);
    TitleWobble = 0;
    TitleSpin = 0;
    FadeCounter = 0;
}

int GameTitle::Update() {
    Draw();
    switch (State) {
    case kFadeIn: FadeIn(); break;
    case kMenu: {
        int r = Cursor.Update(false);
        if (r == FairyCursor::kLeftHeld) {
            // Played again in every frame the button stays down; the areas are tested in this
            // order, so the lower button wins where the two overlap.
            PlayEffect(kSeConfirm);
            if (InUpper(Cursor.MouseX, Cursor.MouseY)) State = kStart;
            if (InLower(Cursor.MouseX, Cursor.MouseY)) State = kQuit;
            if (InCorner(Cursor.MouseX, Cursor.MouseY)) State = kEditor;
        }
        if (r > FairyCursor::kStill) PutSpark();
        PutTrail();
        break;
    }
    case kStart:
        TitleSpin += kSpinStep;
        DrawFadeBox(kDarkenStep * FrameCounter);
        if (FrameCounter > kStartFrames) {
            FrameCounter = 0;
            TitleSpin = 0;
            return kModeSelectWorld1;
        }
        FrameCounter += 1;
        break;
    case kQuit:
        if (FadeOut()) return kModeQuit;
        break;
    case kEditor:
        if (FadeOut()) return kModeEditor;
        break;
    }
    return kModeStay;
}

int GameTitle::Draw() {
    kit::DrawImageCentred(320, 110, 1.0, std::sin(2 * TitleWobble) / 6 + TitleSpin, TitleParts[0], true);
    kit::DrawImageCentred(160, 50, 1.0, std::sin(TitleWobble + kPi / 3) * 0.125 + TitleSpin, TitleParts[1], true);
    kit::DrawImageCentred(440, 150, 1.0, std::sin(TitleWobble + 2 * kPi / 3) * 0.125 + TitleSpin, TitleParts[2], true);
    TitleWobble += kWobbleStep;

    // The buttons slide to the right while the game starts.
    int x = kButtonX + kButtonSlide * FrameCounter;
    bool upper = InUpper(Cursor.MouseX, Cursor.MouseY);
    bool lower = !upper && InLower(Cursor.MouseX, Cursor.MouseY);
    kit::DrawImageCentred(x, kUpperY, 1.0, 0.0, PanelFrames[upper ? 0 : 1], true);
    kit::DrawImageCentred(x, kLowerY, 1.0, 0.0, PanelFrames[lower ? 0 : 1], true);
    if (upper) {
        if (HoveredButton != kUpperButton) PlayEffect(kSeHover);
        HoveredButton = kUpperButton;
    } else if (lower) {
        if (HoveredButton != kLowerButton) PlayEffect(kSeHover);
        HoveredButton = kLowerButton;
    } else {
        HoveredButton = kNoButton;
    }

    for (EfectData& e : Effects)
        if (e.Active) e.Update(0, 0);

    kit::DrawImageCentred(x, kUpperY, 1.0, 0.0, PanelFrames[2], true);
    kit::DrawImageCentred(x, kLowerY, 1.0, 0.0, PanelFrames[3], true);
    return 0;
}
