// Replays: the buffers a live flight records into, the 436,060-byte file (little-endian, written
// field by field), the saving sequence after a flight and the start of a playback.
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

// The recorded flight, held while older replays pass through the buffers.
ReplayBuffers SavedReplay;
uint8_t SavedClimb[kTrackEntries];
uint8_t SavedDive[kTrackEntries];

void HoldFlight() {
    SavedReplay = Replay;
    std::memcpy(SavedClimb, ClimbTrack, sizeof SavedClimb);
    std::memcpy(SavedDive, DiveTrack, sizeof SavedDive);
}
void RestoreFlight() {
    Replay = SavedReplay;
    std::memcpy(ClimbTrack, SavedClimb, sizeof SavedClimb);
    std::memcpy(DiveTrack, SavedDive, sizeof SavedDive);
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

// Place k takes place k-1's replay; where k-1 has none (or an unreadable one), k's file is removed
// so that no row plays another flight. The flight itself is held in memory for its own place,
// should "Data/last.dat" not read back.
void SaveFlightReplays() {
    Replay.frameCount = FrameIndex;
    SetStandardStart();
    HoldFlight();
    for (int b = 0; b < kBoards; ++b) {
        SaveLastReplay();
        const int p = RankOf(b);
        if (p < 0) continue;
        for (int k = kPlaces - 1; k > p; --k) {
            if (LoadScoreReplay(b, k - 1)) {
                SaveScoreReplay(b, k);
            } else {
                char path[32];
                ReplayPath(path, b, k);
                std::remove(path);
            }
        }
        if (!LoadLastReplay()) RestoreFlight();
        SaveScoreReplay(b, p);
        RestoreFlight();
    }
    RestoreFlight();
}
