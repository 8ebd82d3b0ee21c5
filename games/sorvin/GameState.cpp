#include "GameState.h"

#include "Ardek.h"

int32_t Scene = kSceneOpening;
int32_t SceneTimer = 0;
int32_t FrameCounter = 0;
int32_t Score = 0;
int32_t KillCount = 0;
int32_t Level = 0;
int32_t GameTimer = 0;
int32_t SpawnInterval = 120;
int32_t MusicFrequency = 0;
int32_t FastMusicFrequency = 0;
bool EndRequested = false;

MT19937* Random = nullptr;

void AddScore(int32_t points) {
    int64_t s = static_cast<int64_t>(Score) + points;
    Score = s > kScoreLimit ? kScoreLimit : static_cast<int32_t>(s);
}

uint32_t RandomWord() { return Random->Next(); }
int32_t Roll(int32_t n) { return static_cast<int32_t>((Random->Next() >> 1) % static_cast<uint32_t>(n)); }
int32_t Roll31() { return static_cast<int32_t>(Random->Next() >> 1); }
double RandomFraction() { return Random->Next() * (1.0 / 4294967296.0); }

uint32_t BootMilliseconds() { return GetTickCount(); }

void ResetGameState() {
    Scene = kSceneOpening;
    SceneTimer = 0;
    FrameCounter = 0;
    Score = 0;
    KillCount = 0;
    Level = 0;
    GameTimer = 0;
    SpawnInterval = 120;
    MusicFrequency = 0;
    FastMusicFrequency = 0;
    EndRequested = false;
}

int Grow(int k, int d) {
    double f = static_cast<double>(k) / d;
    return static_cast<int>(f * f * 255);
}

int Shrink(int k, int d) {
    double f = 1.0 - static_cast<double>(k) / d;
    return static_cast<int>(f * f * 255);
}

int Rise(int k, int d) {
    double f = 1.0 - static_cast<double>(k) / d;
    return static_cast<int>((1.0 - f * f) * 255);
}
