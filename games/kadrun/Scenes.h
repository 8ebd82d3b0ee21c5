// The menu and the scenes around the battle.
#pragma once

bool UpdateMenu();  // false when the quit entry is chosen
void DrawMenu();
void UpdateTraining();
void UpdateResult();
void ResetScene();
// One frame of the scene machine; 1 ends the program.
int RunFrame();
