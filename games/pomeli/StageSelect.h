// The stage select of one world: six stage buttons opened by the cleared-stage table, the cleared
// stamp and time of a stage, the switch between the worlds, back to the title, and the music box.
#pragma once
#include <cstdint>

#include "GameMode.h"

class GameStageSelect : public GameMode {
public:
    // States; a chosen stage is its own screen number (10..15, 20..25).
    enum : int32_t { kFadeIn = 0, kSelect = 1, kBack = 2, kSwitchWorld = 3 };
    static constexpr int kButtons = 6;
    static constexpr int kMusicCooldown = 64;  // frames before the music box takes another click

    explicit GameStageSelect(int world);
    int Update() override;
    int Draw() override;

    // Stage button i's area, the world switch and the music box.
    static bool InButton(int i, int x, int y) { return x > 96 + 64 * i && x < 144 + 64 * i && y > 160 && y < 208; }
    static bool InWorldSwitch(int x, int y) { return x > 320 && x < 600 && y > 360 && y < 440; }
    static bool InMusicBox(int x, int y) { return x > 340 && x < 520 && y > 440 && y < 480; }
    // The sixth button of a world opens once its first five stages are cleared; the world switch
    // once all six stages of world 1 are.
    bool LastButtonOpen() const;
    static bool WorldOneCleared();

    int32_t World = 0;
    int32_t MusicCooldown = 0;
};
