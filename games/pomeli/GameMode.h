// The screen framework: the screen base GameMode with the pools every screen carries, the holder of
// the current screen, the switch by screen number, and the fades all screens share.
#pragma once
#include <cstdint>

#include "Objects.h"

// Screen numbers, the result of GameMode::Update.
enum ModeNumber : int {
    kModeStay = 0,
    kModeTitle = 1,
    kModeSelectWorld1 = 2,
    kModeSelectWorld2 = 3,
    kModeEditor = 4,
    kModeStageWorld1 = 10,  // 10..16: stage k + 1 of world 1 for 10 + k
    kModeStageWorld2 = 20,  // 20..26
    kModeQuit = 100,
};
constexpr int kStagesPerWorld = 7;
// Whether n names a stage screen.
inline bool IsStageMode(int n) {
    return (n >= kModeStageWorld1 && n < kModeStageWorld1 + kStagesPerWorld) ||
           (n >= kModeStageWorld2 && n < kModeStageWorld2 + kStagesPerWorld);
}

constexpr int kPoolSize = 1000;
enum PoolList : int { kListObjects = 0, kListEffects = 1 };

// Fade frames: the black box's opacity moves by 4 a frame, and a fade ends after frame 64.
constexpr int kFadeStep = 4;
constexpr int kFadeFrames = 64;

class GameMode {
public:
    GameMode() = default;
    virtual ~GameMode() = default;
    GameMode(const GameMode&) = delete;
    GameMode& operator=(const GameMode&) = delete;

    // One frame of the screen: the next screen's number (kModeStay to stay).
    virtual int Update() = 0;
    // Draws the screen; 0.
    virtual int Draw() = 0;

    // Puts an object (list kListObjects: Mode = kind) or an effect (kListEffects: Mode = mode) into
    // the first free slot of its pool; nothing when the pool is full.
    void PlaceObject(double x, double y, int list, int mode, int kind);
    // A spark at the cursor and a trail beside the fairy (the x offset drawn first).
    void PutSpark();
    void PutTrail();

    // State 0 of every screen. Black box at 255 - 4 * FadeCounter; after frame 64, State 1.
    void FadeIn();
    // A leaving state: black box at 4 * FadeCounter; true (FadeCounter back to 0) once it ends.
    bool FadeOut();

    int32_t FadeCounter = 0;
    FairyCursor Cursor;
    PlayerData Hero;
    EfectData Effects[kPoolSize];
    EnemyData Objects[kPoolSize];
    int32_t HoveredButton = 0;
    int32_t FrameCounter = 0;
    int32_t State = 0;
};

// The opacity of the fade box in frame FadeCounter of a fade-in and of a fade-out, before the kit
// clamps it to 0..255.
inline int FadeInOpacity(int counter) { return 255 - kFadeStep * counter; }
inline int FadeOutOpacity(int counter) { return kFadeStep * counter; }
// A filled black box over the whole screen at an alpha opacity, then blending off.
void DrawFadeBox(int opacity);

// The holder of the current screen; it owns the screen.
struct ModeHolder {
    GameMode* screen = nullptr;
};
extern ModeHolder CurrentMode;

// Every global of the game back to its program-start value (no clear flags or times, the first
// music track, no screen): for a second run in one process (the tests).
void ResetGame();

// Replaces the holder's screen by a new screen for n (a stage, the title, a stage select, the
// editor). Any other number keeps the screen. A new screen that cannot be made keeps the old one
// (with a message on stderr); true when the screen was replaced.
bool ChangeMode(ModeHolder& holder, int n);

// The screens, made on the heap (each holds about 400 KB of pools): null when memory runs out.
GameMode* NewTitleScreen();
GameMode* NewStageSelectScreen(int world);
GameMode* NewEditorScreen();
GameMode* NewStageScreen(int stageNumber);

// The program: start, load, the frame loop until Escape, quit or the window's closing, the end.
// 0, or -1 when the kit cannot start.
int PomeliMain();
