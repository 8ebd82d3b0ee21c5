// Game-wide state of Fendro: the scene machine, the round's counters, and the numbers of the
// game's textures, fonts, sounds, keys and blend modes.
#pragma once
#include <cstdint>

// Scenes; GameFrame runs the function of the current one and stores the number it returns.
enum SceneNumber : int32_t {
    kSceneReset = 0,
    kSceneTitle = 1,
    kSceneNewGame = 2,
    kScenePlay = 3,
    kSceneQuit = 5,
};

extern int32_t Scene;
extern int32_t FrameNumber;  // frames since GameLoad; +1 at the end of every frame that goes on
extern bool Hard;            // hard mode for the next or current round
extern int32_t ReadyTimer;   // frames of the READY countdown left
extern int32_t RoundTimer;   // frames of the round left
extern int32_t ResultTimer;  // frames of the result display left
extern int32_t PeopleCaught;
extern int32_t BombsCaught;

// Every global of the game back to its program-start value, the runtime generator seeded with
// `seed`: for a second run in one process (the tests).
void ResetGame(uint32_t seed);

constexpr int32_t kReadyFrames = 80;
constexpr int32_t kRoundFrames = 1800;  // 30 seconds
constexpr int32_t kResultFrames = 300;

// Library numbers the game chooses.
constexpr int kTexUfo = 0;  // the one image: a 64 x 64 glow, tinted for every sprite
constexpr int kFontSmall = 0, kFontText = 1, kFontLarge = 2, kFontHuge = 3;  // 10, 16, 32, 64 px
constexpr int kFontRateLine = 10;  // never made: the library draws it with font 0
constexpr int kSndMusic = 0, kSndBeam = 1, kSndOverheat = 2, kSndPerson = 3, kSndBomb = 4;
constexpr int kBlendAlpha = 0, kBlendAdd = 1;

// Key codes.
constexpr int kKeyEscape = 0x01, kKeyTab = 0x0F, kKeyZ = 0x2C, kKeyX = 0x2D, kKeySpace = 0x39;
constexpr int kKeyUp = 0xC8, kKeyLeft = 0xCB, kKeyRight = 0xCD, kKeyDown = 0xD0;

// A key is held while its count is not 0 (the frame of release, -1, counts), pressed when 1 and
// released when -1.
int KeyFrames(int key);
bool KeyHeld(int key);
bool KeyPressed(int key);
bool KeyReleased(int key);
