// Game-wide state of Sorvin: the scene machine's counters, the score and difficulty, the random
// generator and its forms, and the numbers of the game's textures, sounds and keys.
#pragma once
#include <cstdint>

#include "Rand.h"

// Scenes (any value other than 0..4 runs the result screen).
enum SceneNumber : int32_t {
    kSceneOpening = 0,
    kSceneTitle = 1,
    kSceneStageIntro = 2,
    kScenePlay = 3,
    kSceneGameOver = 4,
    kSceneResult = 6,
};

extern int32_t Scene;
extern int32_t SceneTimer;    // frames of the current scene; +1 at the end of every frame
extern int32_t FrameCounter;  // +1 at the end of every frame; -1 when play starts
extern int32_t Score;         // 0..kScoreLimit
extern int32_t KillCount;
extern int32_t Level;               // 0..6
extern int32_t GameTimer;           // pressure timer; above kGameTimerLimit the game ends
extern int32_t SpawnInterval;       // frames between enemy spawns
extern int32_t MusicFrequency;      // Hz of the play music as loaded
extern int32_t FastMusicFrequency;  // MusicFrequency + MusicFrequency / 8
extern bool EndRequested;           // no stage can be played: the next frame ends the program

constexpr int32_t kScoreLimit = 99999999;
constexpr int32_t kGameTimerLimit = 1800;

// Adds to Score, capped at kScoreLimit.
void AddScore(int32_t points);

// The generator, made in GameConfigure and deleted in GameRelease.
extern MT19937* Random;

uint32_t RandomWord();    // the full 32-bit value
int32_t Roll(int32_t n);  // (word >> 1) mod n
int32_t Roll31();         // word >> 1
double RandomFraction();  // word * 2^-32, in [0, 1)

// Milliseconds since the machine started, truncated to 32 bits: the generator's seed.
uint32_t BootMilliseconds();

// Puts every value above back to what it is at program start (the generator is left alone).
void ResetGameState();
// Puts every global of the game (these, the stage map, camera, player, enemy and item pools, health
// gauge and high-score table) back to what it is at program start, the generator left alone: for a
// second run in the same process (tests, benchmarks).
void ResetGame();

// Fades: k frames into a fade of d frames, an opacity 0..255.
int Grow(int k, int d);    // (k/d)^2
int Shrink(int k, int d);  // (1 - k/d)^2
int Rise(int k, int d);    // 1 - (1 - k/d)^2

// Texture numbers.
enum TextureId : int {
    kTexFrame = 0,
    kTexFont = 1,
    kTexLogo = 2,
    kTexSky = 3,
    kTexChip = 4,
    kTexTitle = 5,
    kTexMenu = 6,
    kTexChara = 7,
    kTexCreators = 8,
    kTexHpBar = 9,
    kTexTree = 10,
    kTexIris = 11,
};

// Sound numbers.
enum SoundId : int {
    kSndAttack = 0,
    kSndDamage = 1,
    kSndExplode = 2,
    kSndFire = 3,
    kSndGet = 4,
    kSndHit = 5,
    kSndJump = 6,
    kSndSelect = 7,
    kSndBgm = 8,
    kSndGameOver = 9,
};

// Key codes.
enum KeyId : int {
    kKeyEscape = 0x01,
    kKeyZ = 0x2C,
    kKeyX = 0x2D,
    kKeyUp = 0xC8,
    kKeyLeft = 0xCB,
    kKeyRight = 0xCD,
    kKeyDown = 0xD0,
};
