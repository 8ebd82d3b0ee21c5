// Replays: the buffers a live flight records into, the 436,060-byte file (little-endian, written
// field by field), the saving sequence after a flight and the start of a playback.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Files.h"
#include "Talvex.h"

ReplayBuffers Replay;
uint8_t ClimbTrack[kTrackEntries];
uint8_t DiveTrack[kTrackEntries];

namespace {

constexpr int kStoredFrames = kTrackEntries - 1;
constexpr int kClimbOffset = 4060;
constexpr int kDiveOffset = kClimbOffset + kStoredFrames;
// Doubles beyond this are no flight the game can make; such a file is refused.
constexpr double kDoubleLimit = 1e9;
// A dive count counts frames of one dive, so it never exceeds the frames a track holds; one out of
// this range is no flight either (and a playback would step it past the largest int32).
constexpr int32_t kDiveFramesLimit = kLastFrameIndex;

void PutU32(uint8_t*& p, uint32_t v) {
    for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
}
void PutDouble(uint8_t*& p, double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i) *p++ = static_cast<uint8_t>(u >> (8 * i));
}
int32_t GetI32(const uint8_t*& p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(*p++) << (8 * i);
    return static_cast<int32_t>(v);
}
bool GetDouble(const uint8_t*& p, double* out) {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(*p++) << (8 * i);
    std::memcpy(out, &u, sizeof u);
    return std::isfinite(*out) && std::fabs(*out) <= kDoubleLimit;
}

uint8_t FileImage[kReplayBytes];

}  // namespace

void EncodeReplay(uint8_t* out) {
    std::memset(out, 0, kReplayBytes);
    uint8_t* p = out;
    PutU32(p, static_cast<uint32_t>(Replay.seed));
    PutU32(p, static_cast<uint32_t>(Replay.startCoins));
    const FlightState& s = Replay.start;
    PutDouble(p, s.x);
    PutDouble(p, s.y);
    PutDouble(p, s.speed);
    PutDouble(p, s.vy);
    PutDouble(p, s.angle);
    PutU32(p, static_cast<uint32_t>(s.diveFrames));
    *p = s.onGround;
    p += 4;  // with its padding
    PutU32(p, static_cast<uint32_t>(Replay.frameCount));
    for (const Coin& c : Replay.coins) {
        PutDouble(p, c.x);
        PutDouble(p, c.y);
        PutDouble(p, c.phase);
        PutDouble(p, c.phaseStep);
        *p = c.active;
        p += 8;
    }
    std::memcpy(out + kClimbOffset, ClimbTrack, kStoredFrames);
    std::memcpy(out + kDiveOffset, DiveTrack, kStoredFrames);
}

bool DecodeReplay(const uint8_t* bytes, long size) {
    if (size != kReplayBytes) return false;
    ReplayBuffers r;
    const uint8_t* p = bytes;
    r.seed = GetI32(p);
    r.startCoins = GetI32(p);
    bool ok = GetDouble(p, &r.start.x);
    ok = GetDouble(p, &r.start.y) && ok;
    ok = GetDouble(p, &r.start.speed) && ok;
    ok = GetDouble(p, &r.start.vy) && ok;
    ok = GetDouble(p, &r.start.angle) && ok;
    r.start.diveFrames = GetI32(p);
    ok = r.start.diveFrames >= 0 && r.start.diveFrames <= kDiveFramesLimit && ok;
    r.start.onGround = *p;
    p += 4;
    r.frameCount = GetI32(p);
    for (Coin& c : r.coins) {
        ok = GetDouble(p, &c.x) && ok;
        ok = GetDouble(p, &c.y) && ok;
        ok = GetDouble(p, &c.phase) && ok;
        ok = GetDouble(p, &c.phaseStep) && ok;
        c.active = *p;
        p += 8;
    }
    if (!ok) return false;
    Replay = r;
    std::memcpy(ClimbTrack, bytes + kClimbOffset, kStoredFrames);
    std::memcpy(DiveTrack, bytes + kDiveOffset, kStoredFrames);
    return true;
}

bool LoadReplayFile(const char* path) {
    long size = 0;
    if (!ReadFilePrefix(path, FileImage, kReplayBytes, &size)) return false;
    return DecodeReplay(FileImage, size);
}

// A stored replay always starts from the standard start of a live flight, with no coins.
void SetStandardStart() {
    Replay.start = kStandardStart;
    Replay.startCoins = 0;
    std::memset(Replay.coins, 0, sizeof Replay.coins);
}

bool SaveReplayFile(const char* path) {
    SetStandardStart();
    EncodeReplay(FileImage);
    return SaveFileBeside(path, FileImage, kReplayBytes);
}

void ReplayPath(char (&path)[32], int board, int place) {
    std::snprintf(path, sizeof path, "Data/score%d%02d.dat", board, place);
}

void LoadDemo() { LoadReplayFile(kDemoPath); }

bool LoadScoreReplay(int board, int place) {
    char path[32];
    ReplayPath(path, board, place);
    return LoadReplayFile(path);
}

bool LoadLastReplay() { return LoadReplayFile(kLastPath); }

bool SaveScoreReplay(int board, int place) {
    char path[32];
    ReplayPath(path, board, place);
    return SaveReplayFile(path);
}

bool SaveLastReplay() { return SaveReplayFile(kLastPath); }

// The current result starts as a new flight's does: a distance left from the previous flight
// would change the first coin chance and the playback would leave the recorded flight.
void StartReplay() {
    GameRand.Seed(static_cast<uint32_t>(Replay.seed));
    Flight = Replay.start;
    CurrentResult = {0, 0, Replay.startCoins};
    std::memcpy(Coins, Replay.coins, sizeof Coins);
}

namespace {

// Place `to` takes place `from`'s replay file by renaming it: the move writes nothing, so a full
// disk cannot stop it. Where `from` has no file, or the rename fails, `to`'s file is removed, so
// that its row never plays another row's flight.
void MoveReplay(int board, int from, int to) {
    char source[32], target[32];
    ReplayPath(source, board, from);
    ReplayPath(target, board, to);
    if (std::rename(source, target) == 0) return;
    const int error = errno;
    std::remove(target);
    if (error != ENOENT)
        std::fprintf(stderr, "Talvex: could not move %s to %s (%s); that place has no replay now\n", source, target,
                     std::strerror(error));
}

}  // namespace

// The replays move with their rows and never pass through the buffers, which hold the flight
// throughout. The new place's old file goes before the flight is written there, so a write that
// fails leaves that row without a replay, never with an older one.
void SaveFlightReplays() {
    Replay.frameCount = FrameIndex;
    SetStandardStart();
    for (int b = 0; b < kBoards; ++b) {
        SaveLastReplay();
        const int p = RankOf(b);
        if (p < 0) continue;
        for (int k = kPlaces - 1; k > p; --k) MoveReplay(b, k - 1, k);
        char path[32];
        ReplayPath(path, b, p);
        std::remove(path);
        SaveScoreReplay(b, p);
    }
}
