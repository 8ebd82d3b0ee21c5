// A sound facade for the game tests that records every call that loads, starts, stops or changes a
// sound, one line a call: the operation's name, then its arguments in order as integers (flags as 0
// or 1), a path or name as given, a module as 0 when null. "Play 1 1" starts sound 1 looped, "Stop 10"
// stops sound 10, "StopAll" stops every sound. Queries are answered from the fields below and not
// recorded. Header only, so each game's tests build it against their own edition of the library; the
// operations an edition lacks are left out as in the facade.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "library/Ardek.h"
#include "tests/support/CallLog.h"
#include "tests/support/Format.h"

namespace game_test {

class RecordingSound : public ArdekSoundPub, public CallLog {
public:
    std::map<int, bool> playing;  // what IsPlaying answers, set by the test
    uint32_t frequency = 44100;   // what GetFrequency answers

#if ARDEK_EDITION != ARDEK_EDITION_FENDRO
    bool LoadSoundResource(int n, HMODULE module, const char* name) override {
        Put("LoadSoundResource %d %s %s", n, module ? "module" : "0", name);
        return true;
    }
#endif
    bool LoadSoundFile(int n, const char* path, bool stream) override {
        Put("LoadSoundFile %d %s %d", n, path, stream ? 1 : 0);
        return true;
    }
    void UnloadSound(int n) override { Put("UnloadSound %d", n); }
    void UnloadAllSounds() override { Put("UnloadAllSounds"); }
    bool Play(int n, bool loop) override {
        Put("Play %d %d", n, loop ? 1 : 0);
        return true;
    }
#if ARDEK_EDITION != ARDEK_EDITION_FENDRO
    bool IsPlaying(int n) override { return playing[n]; }
#endif
    void Pause(int n) override { Put("Pause %d", n); }
    void PauseAll() override { Put("PauseAll"); }
    void Stop(int n) override { Put("Stop %d", n); }
    void StopAll() override { Put("StopAll"); }
    int GetVolume(int) override { return 100; }
    void SetVolume(int n, int percent) override { Put("SetVolume %d %d", n, percent); }
    int GetPan(int) override { return 0; }
    void SetPan(int n, int percent) override { Put("SetPan %d %d", n, percent); }
    uint32_t GetFrequency(int) override { return frequency; }
    void SetFrequency(int n, uint32_t hz) override { Put("SetFrequency %d %u", n, hz); }
    uint32_t GetPosition(int) override { return 0; }
    void SetPosition(int n, uint32_t ms) override { Put("SetPosition %d %u", n, ms); }
    bool GetLoopRange(int, uint32_t*, uint32_t*) override { return false; }
    bool SetLoopRange(int n, uint32_t start, uint32_t end) override {
        Put("SetLoopRange %d %u %u", n, start, end);
        return true;
    }
};

}  // namespace game_test
