// The scene machine: opening, title, stage introduction, play, game over and result, one scene
// step a frame, drawn into the 400 x 225 frame texture.
#pragma once

void RunOpening();
void RunTitle();
void RunStageIntro();
void RunPlay();
void RunGameOver();
void RunResult();
// Runs the scene of Scene.
void RunScene();
// Sets up a new game: score, level, stage, player, camera and music speed.
void StartNewGame();
