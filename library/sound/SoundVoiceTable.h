// The table of 50 sound voices and the sound device, and the loaders that fill it from files and
// program resources. One table, TheVoiceTable, made and deleted by the library object; the device
// is made by the run loop at set-up (CreateSoundDevice). Main thread only; no lock (a streaming
// voice guards itself).
#pragma once
#include <cstdint>
#include <memory>

#include "library/sound/IVoice.h"
#include "library/WinTypes.h"

namespace platform::audio {
class Mixer;
}

class SoundVoiceTable {
public:
    // Entries 0..kVoiceCount-1; a number outside (negative ones included) is refused.
    static constexpr uint32_t kVoiceCount = 50;

    SoundVoiceTable();
    // Stops every voice, then deletes every voice, then the device.
    ~SoundVoiceTable();
    SoundVoiceTable(const SoundVoiceTable&) = delete;
    SoundVoiceTable& operator=(const SoundVoiceTable&) = delete;

    // Opens the device on the named mixer output (null: the sound card; "pull" for tests). False
    // when a device is already held or the output cannot be opened.
    bool CreateDevice(const char* outputDriver);
    // The device every voice borrows; null until one is made.
    platform::audio::Mixer* GetDevice() const { return device_.get(); }

    // Deletes the entry's voice, if any, and empties the entry; an out-of-range number does nothing.
    void ReleaseVoice(int number);
    // The entry's voice when it holds one that opened; null for an empty entry, a voice whose Open
    // failed, or an out-of-range number.
    Ostrel::IVoice* GetVoice(int number) const;

    // Puts voice into the entry (which the caller has emptied); returns it. Loader use.
    Ostrel::IVoice* SetVoice(int number, std::unique_ptr<Ostrel::IVoice> voice);
    // Marks the entry's voice as opened. Loader use.
    void MarkOpened(int number);

private:
    struct Entry {
        std::unique_ptr<Ostrel::IVoice> voice;
        bool opened = false;
    };
    std::unique_ptr<platform::audio::Mixer> device_;
    Entry entries_[kVoiceCount];
};

// Creates the sound device of TheVoiceTable for the window. False when a device is already held,
// when none can be made (the game runs silent), or when the window is null (the device is then
// kept, and sounds still load).
bool CreateSoundDevice(HWND window);

// Loads a WAVE or Ogg Vorbis file into entry number of TheVoiceTable: read into memory at load
// time (stream false) or kept open and read while it plays (stream true). Ogg sounds stream
// through a ring voice and take their loop range from the "LOOPSTART", "LOOPEND" and "LOOPLENGTH"
// comments (milliseconds). False without a device, for a bad number, a missing file or an
// unreadable sound; the entry's earlier sound is replaced only once the new one has been
// recognised and opened by its decoder.
bool LoadSoundFile(int number, const char* path, bool stream);

// As LoadSoundFile, from the program resource of that name and type "SOUND".
bool LoadSoundResource(int number, HMODULE module, const char* name);
