// Every global of the game back to its program-start value, for a second run in one process.
#include <cstring>

#include "ClearData.h"
#include "GameMode.h"
#include "Resources.h"

void ResetGame() {
    std::memset(ClearFlags, 0, sizeof ClearFlags);
    std::memset(ClearTimes, 0, sizeof ClearTimes);
    MusicTrack = 0;
    delete CurrentMode.screen;
    CurrentMode.screen = nullptr;
}
