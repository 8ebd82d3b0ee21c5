#include "GameMode.h"

#include <cstdio>

#include "Resources.h"
#include "kit/Kit.h"

ModeHolder CurrentMode;

void GameMode::PlaceObject(double x, double y, int list, int mode, int kind) {
    Object* slot = nullptr;
    if (list == kListEffects) {
        for (EfectData& e : Effects)
            if (!e.Active) {
                e.Mode = mode;
                slot = &e;
                break;
            }
    } else {
        for (EnemyData& o : Objects)
            if (!o.Active) {
                o.Mode = kind;
                o.Flip = false;
                slot = &o;
                break;
            }
    }
    if (!slot) return;
    slot->X = x;
    slot->Y = y;
    slot->Speed = 0;
    slot->Angle = 0;
    slot->Active = true;
    slot->Age = 0;
    if (list == kListEffects) static_cast<EfectData*>(slot)->Kind = kind;
    else static_cast<EnemyData*>(slot)->Kind = kind;
}

void GameMode::PutSpark() { PlaceObject(Cursor.MouseX, Cursor.MouseY, kListEffects, kShortLived, kSpark); }

void GameMode::PutTrail() {
    double x = Cursor.FairyX + kit::Random(32) - 16;
    double y = Cursor.FairyY + kit::Random(32) - 16;
    PlaceObject(x, y, kListEffects, kShortLived, kTrail);
}

void DrawFadeBox(int opacity) {
    kit::SetBlend(kit::Blend::Alpha, opacity);
    kit::DrawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kit::Colour(0, 0, 0), true);
    kit::SetBlend(kit::Blend::None, 0);
}

void GameMode::FadeIn() {
    DrawFadeBox(FadeInOpacity(FadeCounter));
    if (FadeCounter > kFadeFrames) {
        FadeCounter = 0;
        State = 1;
    }
    FadeCounter += 1;
}

bool GameMode::FadeOut() {
    DrawFadeBox(FadeOutOpacity(FadeCounter));
    FadeCounter += 1;
    if (FadeCounter > kFadeFrames) {
        FadeCounter = 0;
        return true;
    }
    return false;
}

bool ChangeMode(ModeHolder& holder, int n) {
    GameMode* next = nullptr;
    if (n == kModeTitle) next = NewTitleScreen();
    else if (n == kModeSelectWorld1) next = NewStageSelectScreen(0);
    else if (n == kModeSelectWorld2) next = NewStageSelectScreen(1);
    else if (n == kModeEditor) next = NewEditorScreen();
    else if (IsStageMode(n)) next = NewStageScreen(n);
    else return false;
    // The new screen is made before the old one goes, so that a screen that cannot be made leaves
    // the game on the screen it was on instead of calling through an empty holder.
    if (!next) {
        std::fprintf(stderr, "pomeli: not enough memory for screen %d; staying on this one\n", n);
        return false;
    }
    delete holder.screen;
    holder.screen = next;
    return true;
}

int PomeliMain() {
    // The image files are read and decoded while the kit starts.
    PreloadResources();
    kit::SetWindowed(true);
    kit::SetWindowText("pomeli");
    if (kit::Start() != 0) return -1;
    kit::ShowMouseCursor(false);
    kit::DrawToBackScreen();
    LoadResources();
    // The first screen is made here, once the kit has started (a screen made before the start would
    // call the kit before it exists).
    delete CurrentMode.screen;
    CurrentMode.screen = NewTitleScreen();
    if (!CurrentMode.screen) {
        std::fprintf(stderr, "pomeli: not enough memory for the title screen\n");
        kit::End();
        return -1;
    }
    constexpr int kKeyEscape = 0x01;
    while (kit::ProcessMessages() == 0) {
        if (kit::IsKeyDown(kKeyEscape)) break;
        kit::ClearBackScreen();
        int n = CurrentMode.screen->Update();
        if (n == kModeQuit) break;
        if (n != kModeStay) ChangeMode(CurrentMode, n);
        kit::Flip();
    }
    kit::End();
    return 0;
}
