// The status panel below the field and the result screen.
#include "Ardek.h"
#include "GameState.h"
#include "Soldier.h"
#include "Status.h"

namespace {
constexpr int32_t kIconSize = 48;
constexpr int32_t kSoldierCellY = 96;
constexpr int32_t kHurtCellX = 48;  // the soldier's cell while recently hit
constexpr int32_t kHurtFrames = 30;
constexpr int32_t kRowA = 384, kRowB = 432;

void DrawWeaponRow(const Weapon& w, int32_t y) {
    if (w.type == kWeaponFist) DrawFacade->DrawText(kFontText, 442, y, "∞");
    else DrawFacade->DrawText(kFontText, 442, y, "%d", w.uses);
    DrawFacade->DrawRegion(kTexSheet, 490, y, kIconSize * w.type, 0, kIconSize, kIconSize, 0);
    DrawFacade->DrawText(kFontText, 538, y, "%s", w.name.c_str());
}
}  // namespace

uint32_t HitBoxColour(int32_t cooldown, int32_t weaponCooldown) {
    if (cooldown == weaponCooldown) return 0xAAFFFF00u;  // the frame of an attack
    if (cooldown > 0) return 0x88FF0000u;                // cooling down
    return 0x880000FFu;                                  // ready
}

void DrawStatusPanel(int32_t mode) {
    const Soldier& s = TheSoldier;
    DrawFacade->FillRectangle(111, kFloorY, 322, 96, 0xFF00AA00u);
    DrawFacade->DrawRegion(kTexSheet, s.x, s.y, s.hitTimer < kHurtFrames ? kHurtCellX : 0, kSoldierCellY, s.width,
                           s.height, 0);
    const Weapon& w = s.activeSlot ? *s.weaponA : *s.weaponB;
    DrawFacade->FillRectangle(w.anchorX, w.anchorY + w.dy, w.reach, w.boxHeight, HitBoxColour(s.cooldown, w.cooldown));
    DrawFacade->FillRectangle(442, s.activeSlot ? kRowA : kRowB, 192, 48, 0xFFAAAA00u);
    if (mode != kSceneTraining) {
        DrawFacade->DrawText(kFontText, 0, kFloorY, "体力\n %02d", s.health);
        DrawFacade->DrawText(kFontText, 116, kRowA, "  得点  %4d", s.score);
        DrawFacade->DrawText(kFontText, 116, kRowB, "最高得点%4d", s.bestScore);
    }
    DrawWeaponRow(*s.weaponA, kRowA);
    DrawWeaponRow(*s.weaponB, kRowB);
}

void DrawResult() {
    DrawFacade->DrawText(kFontText, 116, 100, "最高得点 : %4d点", ResultBest);
    DrawFacade->DrawText(kFontText, 116, 150, "  得点   : %4d点", TheSoldier.score);
    DrawFacade->DrawText(kFontText, 32, 300, "スペースキーで選択画面へ");
}
