// Game-wide state of Talvex, the plane game: scenes, the flight, coins and smoke, the ranking
// boards, the replay buffers, and the game's textures, sounds and keys. Plain records in globals,
// used by the main thread only.
#pragma once
#include <cstdint>

#include "RuntimeRand.h"

// Scenes (`Scene`).
enum SceneNumber : int32_t {
    kSceneLogo = -4,
    kSceneDemoLeadIn = -3,
    kSceneBackToTitle = -2,
    kSceneRanking = -1,
    kSceneTitle = 0,
    kSceneStartTransition = 1,
    kScenePlay = 2,
    kSceneStall = 3,
    kSceneCrash = 4,
};

enum TextureId : int {
    kTexPlane = 0,   // three frames of 72 x 24, stacked
    kTexCoin = 1,    // front (0, 0), back (16, 0), 16 x 16
    kTexTitle = 2,   // 640 x 480
    kTexBack = 3,    // the flight's background; rows 448..479 are the ground strip
    kTexLabels = 4,  // digits and labels
    kTexSmoke = 5,   // dust frames 72 x 24 at (0, 0) and (0, 24); a puff 16 x 16 at (72, 0)
    kTexLogo = 6,    // 136 x 106
};

enum SoundId : int {
    kSndFlight = 0,
    kSndTitle = 1,
};

enum KeyId : int {
    kKeyZ = 0x2C,
    kKeyX = 0x2D,
    kKeyUp = 0xC8,
    kKeyLeft = 0xCB,
    kKeyRight = 0xCD,
    kKeyDown = 0xD0,
};

constexpr uint32_t kClearColour = 0xFF000080u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kDimColour = 0x80000000u;

// ---- Flight ----

struct FlightState {
    double x;      // distance flown, pixels
    double y;      // height of the plane's centre on the screen, y downward
    double speed;  // pixels a frame
    double vy;     // pixels a frame, positive downward
    double angle;  // drawing angle, degrees
    int32_t diveFrames;
    uint8_t onGround;
};

struct Coin {
    double x, y;  // screen pixels of the centre
    double phase, phaseStep;
    uint8_t active;
};

struct SmokePuff {
    double x, y;
    int32_t life;  // frames; 0 or less is a free slot
};

struct RankingEntry {
    int32_t score, distance, coins;
};

constexpr int kCoinSlots = 100;   // a coin with no free slot is not made (and draws nothing)
constexpr int kSmokeSlots = 100;  // likewise for smoke
constexpr double kGroundY = 448;  // top of the ground strip
constexpr int32_t kScoreMax = 99999999;

constexpr FlightState kStandardStart = {0, 100, 6, -2, 0, 0, 0};

extern FlightState Flight;
extern Coin Coins[kCoinSlots];
extern SmokePuff SmokePuffs[kSmokeSlots];
extern RankingEntry CurrentResult;
extern RuntimeRand GameRand;  // every random number of the game

// What a flight step ended in.
enum FlightOutcome : int { kFlying = 0, kStalled = 3, kCrashed = 4 };

// A live flight from the standard start, seeded from the millisecond clock.
void ResetFlight();
// One frame of the Play scene's flight: the step (when `step`; inputs from the keys given in a
// live flight, from the tracks in a playback), then the distance and score, then the ground's
// smoke chance. Scene changes are the caller's.
FlightOutcome RunFlightFrame(bool step, bool climbKey, bool diveKey);
FlightOutcome FlightStep(bool climbKey, bool diveKey);
void UpdateResult();
void SpawnCoin();
void SpawnSmoke();
// The flight's field: background, plane, dust, coins, smoke and the ground strip.
void DrawField();
void DrawCoin(const Coin& c);

// A double taken to int32 the way a conversion would, but held within range first (NaN is 0).
int32_t ToInt32(double v);

// ---- Scenes ----

extern int32_t Scene;
extern int32_t SceneTimer;
extern int32_t Selection;   // title entry (0 start, 1 ranking, 2 quit), or the board shown
extern int32_t FrameIndex;  // flight: the track index; Ranking scene: the row (10 = back)
extern int32_t ReplayEndFrame;
extern uint8_t Paused, ReplayMode, ReplayFromBoard;
extern bool ResultSaved;  // the result of the flight on screen has been saved
// Every global of the game back to its program-start value, the generator seeded with `seed`:
// for a second run in one process (the tests).
void ResetGame(uint32_t seed);

constexpr int32_t kBackRow = 10;
constexpr int32_t kDemoFrames = 7200;

// Runs the current scene's step; true when the title's quit entry was chosen.
bool RunScene();
void DrawScoreLine();

// Numbers from the digit glyphs of the label sheet, tinted by `colour`.
void DrawNumber(int x, int y, int32_t value, uint32_t colour, int minDigits, int32_t maximum, double scale);
void DrawNumberRightAligned(int x, int y, int32_t value, uint32_t colour, int32_t maximum, double scale);
void DrawCoinCursor(int x, int y, int32_t timer);
void DrawBlack(int alpha);
void DrawDim();
void DrawTitlePicture();

// Milliseconds on the platform clock: the generator's seed.
uint32_t MillisecondClock();

// ---- Ranking boards ----

constexpr int kBoards = 3;
constexpr int kPlaces = 10;
constexpr int kProfileBytes = 360;
constexpr const char* kProfilePath = "Data/profile.dat";

extern RankingEntry RankingBoards[kBoards][kPlaces];

void SetDefaultRankings();
void LoadProfile();
int RankOf(int board);
// Inserts CurrentResult into every board where it places and rewrites the profile; false (boards
// and file unchanged) when the file could not be written.
bool SaveProfile();
void DrawRankingBoard(int y, int board);
int32_t EntryField(const RankingEntry& e, int field);

// ---- Replays ----

constexpr int kTrackEntries = 216001;  // the last entry is never stored
constexpr int32_t kLastFrameIndex = 216000;
constexpr int kReplayBytes = 436060;

struct ReplayBuffers {
    int32_t seed;
    int32_t startCoins;
    FlightState start;
    int32_t frameCount;
    Coin coins[kCoinSlots];
};

extern ReplayBuffers Replay;
extern uint8_t ClimbTrack[kTrackEntries];
extern uint8_t DiveTrack[kTrackEntries];

// The file image of the buffers, and back; decoding refuses (and changes nothing) a file that is
// not exactly kReplayBytes long, holds a non-finite or far out-of-range double, or a start dive
// count below 0 or above kLastFrameIndex.
void EncodeReplay(uint8_t* out);
bool DecodeReplay(const uint8_t* bytes, long size);

bool LoadReplayFile(const char* path);
// The buffers' start set to the standard start of a live flight with no coins.
void SetStandardStart();
bool SaveReplayFile(const char* path);
void ReplayPath(char (&path)[32], int board, int place);
void LoadDemo();
bool LoadScoreReplay(int board, int place);
bool LoadLastReplay();
bool SaveScoreReplay(int board, int place);
bool SaveLastReplay();
void StartReplay();
// After SaveProfile: the last flight, and the board replays moved down with their entries. Each
// row afterwards has its own flight's replay or none, whichever write fails.
void SaveFlightReplays();

constexpr const char* kDemoPath = "Data/Demo.dat";
constexpr const char* kLastPath = "Data/last.dat";
