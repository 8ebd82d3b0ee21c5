// The sound facade: the way from a game to its sounds. Works on the voice in the numbered entry of
// TheVoiceTable (SoundNumber 0..49). An operation on one sound does nothing and returns false or 0
// for a number outside 0..49, an empty entry, or an entry whose sound failed to open. Volume and
// pan are in percent. One object, SoundFacade, made by the library object. Main thread.
#pragma once
#include <cstdint>

#include "library/Edition.h"
#include "library/WinTypes.h"

class ArdekSoundPub {
public:
    virtual ~ArdekSoundPub();
#if ARDEK_EDITION != ARDEK_EDITION_FENDRO  // the saucer program's edition lacks it
    // Loads the program resource of type "SOUND"; a module of 0 means the program itself.
    virtual bool LoadSoundResource(int number, HMODULE module, const char* name);
#endif
    // Loads a WAVE or Ogg Vorbis file; stream keeps it open and reads it while it plays.
    virtual bool LoadSoundFile(int number, const char* path, bool stream);
    virtual void UnloadSound(int number);
    virtual void UnloadAllSounds();
    // Sets the loop flag, then plays (a playing sound starts again); true when a sound was there.
    virtual bool Play(int number, bool loop);
#if ARDEK_EDITION != ARDEK_EDITION_FENDRO  // the saucer program's edition lacks it
    virtual bool IsPlaying(int number);
#endif
    // Pauses where the sound is; Stop also rewinds it.
    virtual void Pause(int number);
    virtual void PauseAll();
    virtual void Stop(int number);
    virtual void StopAll();
    // 0 (silent) .. 100 (full); values outside are held at the ends.
    virtual int GetVolume(int number);
    virtual void SetVolume(int number, int percent);
    // -100 (left) .. 100 (right).
    virtual int GetPan(int number);
    virtual void SetPan(int number, int percent);
    // Hz; 0 is ignored.
    virtual uint32_t GetFrequency(int number);
    virtual void SetFrequency(int number, uint32_t hz);
    // Milliseconds from the start of the sound.
    virtual uint32_t GetPosition(int number);
    virtual void SetPosition(int number, uint32_t milliseconds);
    // The loop range in milliseconds (streamed sounds; WAVE sounds have none and return false).
    virtual bool GetLoopRange(int number, uint32_t* start, uint32_t* end);
    virtual bool SetLoopRange(int number, uint32_t start, uint32_t end);
};
