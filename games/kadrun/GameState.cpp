#include "GameState.h"

#include "Ardek.h"
#include "Battle.h"
#include "Soldier.h"

int32_t Scene = kSceneMenu;
int32_t MenuCursor = 0;
int32_t BattleFrame = 0;
int32_t ScrollSpeed = 0;
int32_t ResultBest = 0;

bool KeyPressed(int key) { return InputFacade->GetKeyFrames(key) == 1; }
bool KeyHeld(int key) { return InputFacade->GetKeyFrames(key) > 0; }
bool KeyReleased(int key) { return InputFacade->GetKeyFrames(key) == -1; }

void ResetGameState() {
    Scene = kSceneMenu;
    MenuCursor = 0;
    BattleFrame = 0;
    ScrollSpeed = 0;
    ResultBest = 0;
    Obstacles.clear();
    Pickups.clear();
    TheSoldier = Soldier(kSceneMenu);
}
