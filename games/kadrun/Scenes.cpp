// The scene machine: menu, battle, training, result and the reset that leads back to the menu.
#include "Scenes.h"

#include "Ardek.h"
#include "Battle.h"
#include "GameState.h"
#include "Soldier.h"
#include "Status.h"

namespace {
constexpr int32_t kMenuEntries = 3;
constexpr int32_t kMenuQuit = 2;
}  // namespace

bool UpdateMenu() {
    if (KeyPressed(kKeyZ)) {
        if (MenuCursor == kMenuQuit) return false;
        if (MenuCursor == 0) {
            Scene = kSceneBattle;
            ScrollSpeed = kBattleScrollSpeed;
        } else {
            Scene = kSceneTraining;
        }
        BattleFrame = 0;
        ReleaseWeapons();
        TheSoldier = Soldier(Scene);
        SoundFacade->Play(kSndConfirm, false);
        SoundFacade->Play(kSndMusic, true);
    }
    // The cursor also moves in the frame in which a mode starts.
    if (KeyPressed(kKeyUp)) {
        MenuCursor = MenuCursor == 0 ? kMenuEntries - 1 : MenuCursor - 1;
        SoundFacade->Play(kSndCursor, false);
    }
    if (KeyPressed(kKeyDown)) {
        MenuCursor = MenuCursor == kMenuEntries - 1 ? 0 : MenuCursor + 1;
        SoundFacade->Play(kSndCursor, false);
    }
    return true;
}

void DrawMenu() {
    DrawFacade->FillRectangle(0, (MenuCursor + 5) * 50, kScreenWidth, 48, 0xFFAA0000u);
    DrawFacade->DrawText(kFontHeading, 176, 50, "Kadrun");
    DrawFacade->DrawText(kFontText, 152, 250, "『足軽』戦闘");
    DrawFacade->DrawText(kFontText, 272, 300, "特訓");
    DrawFacade->DrawText(kFontText, 272, 350, "終了");
}

void UpdateTraining() {
    if (KeyHeld(kKeySpace)) Scene = kSceneReset;
    TheSoldier.Update();
    SelectTrainingWeapon();
}

void UpdateResult() {
    if (KeyPressed(kKeySpace)) {
        Scene = kSceneReset;
        SoundFacade->Play(kSndConfirm, false);
    }
}

void ResetScene() {
    Obstacles.clear();
    Pickups.clear();
    Scene = kSceneMenu;
    MenuCursor = 0;
    SoundFacade->Stop(kSndMusic);
}

int RunFrame() {
    DrawFacade->ClearTarget(0xFF000000u);
    switch (Scene) {
    case kSceneMenu:
        if (!UpdateMenu()) return 1;  // nothing is drawn
        DrawMenu();
        break;
    case kSceneBattle:
        UpdateBattle();
        DrawField(kSceneBattle);
        break;
    case kSceneTraining:
        UpdateTraining();
        DrawField(kSceneTraining);
        break;
    case kSceneResult:
        UpdateResult();
        DrawResult();
        break;
    default: ResetScene(); break;
    }
    // Escape held, or released in this frame, ends the program after the frame was drawn.
    return InputFacade->GetKeyFrames(kKeyEscape) != 0 ? 1 : 0;
}
