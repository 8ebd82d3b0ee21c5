// The title screen: the wobbling title, the start and quit buttons with their hover sound, and the
// hidden way to the stage editor through the top-right corner.
#pragma once
#include <cstdint>

#include "GameMode.h"

// A point strictly inside the box x1 < x < x2, y1 < y < y2: the menus' button areas.
inline bool InArea(int x, int y, int x1, int y1, int x2, int y2) { return x > x1 && x < x2 && y > y1 && y < y2; }
// The top-right corner: the editor on the title, back to the title on the stage select.
inline bool InCorner(int x, int y) { return x > 576 && y < 64; }

class GameTitle : public GameMode {
public:
    enum : int32_t { kFadeIn = 0, kMenu = 1, kStart = 2, kQuit = 3, kEditor = 4 };
    // HoveredButton: the button under the cursor.
    enum : int32_t { kNoButton = 0, kLowerButton = 1, kUpperButton = 2 };
    // Frames of the start's spin and darkening (the screen leaves after frame 33).
    static constexpr int kStartFrames = 32;

    GameTitle();
    int Update() override;
    int Draw() override;

    // The button areas: start above, quit below; they overlap on 336 < y < 344.
    static bool InUpper(int x, int y) { return InArea(x, y, 215, 216, 545, 344); }
    static bool InLower(int x, int y) { return InArea(x, y, 215, 336, 545, 464); }

    double TitleWobble = 0;
    double TitleSpin = 0;
};
