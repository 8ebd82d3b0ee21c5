// platform/audio: the mixer that stands in for the sound card interface the sound layer was written
// against (a device that makes secondary sound buffers, each with its own cursor, volume, pan and
// rate). Stands on SDL2 audio: every playing buffer is mixed in SDL's audio callback to 44100 Hz
// 16-bit stereo. A "pull" output mixes only when a test asks for the next frames.
// Threads: the mixer is created and destroyed on the game thread. Buffer operations may be called
// from any thread (the game thread and the sound layer's stream threads); each takes the mixer's
// lock only for a few field updates. Mixing runs on the audio thread (or on the caller of Pull)
// under the same lock. The memory handed out by Lock is written by the caller outside the lock:
// as with the original interface, writing the part that is being played is the caller's fault.
// Limits: PCM only (8-bit unsigned or 16-bit signed, 1 or 2 channels); no 3D, no effects, no
// capture, no hardware buffers; one output device per mixer.
#pragma once
#include <cstdint>
#include <memory>

namespace platform::audio {

// Output format of every mixer.
constexpr uint32_t kOutputRate = 44100;  // Hz
constexpr uint32_t kOutputChannels = 2;  // interleaved left, right; 16-bit signed

// Limits of a buffer. A format or size outside them is refused (CreateBuffer gives null).
constexpr uint32_t kMinBufferBytes = 4;
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;
constexpr uint32_t kMinRate = 100;  // Hz, for formats and SetFrequency
constexpr uint32_t kMaxRate = 200000;

// Volume in hundredths of a decibel of attenuation; pan in hundredths of a decibel taken off one
// side (negative turns the right side down, positive the left). Values outside are refused.
constexpr int32_t kVolumeSilent = -10000;  // exact silence
constexpr int32_t kVolumeFull = 0;
constexpr int32_t kPanLeft = -10000;  // right side silent
constexpr int32_t kPanRight = 10000;  // left side silent

// GetStatus bits.
constexpr uint32_t kStatusPlaying = 0x1;
constexpr uint32_t kStatusLooping = 0x4;

// Lock flag: lock the whole buffer whatever the offset and size.
constexpr uint32_t kLockEntireBuffer = 0x2;

// The wave format of a buffer, as the original's PCM wave format header (without its extra bytes).
struct PcmFormat {
    uint16_t formatTag = 1;  // 1: PCM; anything else is refused
    uint16_t channels = 2;   // 1 or 2
    uint32_t samplesPerSec = 44100;
    uint32_t avgBytesPerSec = 176400;  // not checked
    uint16_t blockAlign = 4;           // bytes of one frame: channels * bitsPerSample / 8
    uint16_t bitsPerSample = 16;       // 8 (unsigned) or 16 (signed little endian)
};

// The PCM format of `channels` channels of `bitsPerSample`-bit samples at `samplesPerSec` Hz, its
// block align and byte rate worked out from them. Any thread.
constexpr PcmFormat MakePcmFormat(uint16_t channels, uint16_t bitsPerSample, uint32_t samplesPerSec = 44100) {
    PcmFormat f;
    f.channels = channels;
    f.bitsPerSample = bitsPerSample;
    f.samplesPerSec = samplesPerSec;
    f.blockAlign = uint16_t(channels * bitsPerSample / 8);
    f.avgBytesPerSec = samplesPerSec * f.blockAlign;
    return f;
}

class Mixer;
struct BufferState;
struct MixerCore;
struct OutputDevice;

// One sound buffer: a byte array in the buffer's format that the mixer plays from its cursor.
// Destroying it (the release) takes it out of the mix first, then frees its memory; a buffer may
// outlive its mixer (it then plays nowhere). Every operation: any thread; false when refused.
class Buffer {
public:
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // Bytes of the buffer (whole frames) and its format. Any thread; never fail.
    uint32_t Size() const;
    const PcmFormat& Format() const;

    // Hands out the region of bytes from offset (wrapping at the end): first part in *p1/*n1, the
    // wrapped rest in *p2/*n2 (null and 0 when there is none; p2 and n2 may be null when the caller
    // takes one part only, the region is then cut at the end). False when offset is not below the
    // size, bytes is 0 or above the size (unless kLockEntireBuffer), or p1/n1 are null.
    // Game or stream thread; does not wait for the audio thread beyond its lock.
    bool Lock(uint32_t offset, uint32_t bytes, void** p1, uint32_t* n1, void** p2, uint32_t* n2, uint32_t flags);
    // Ends a Lock; false when p1 does not point into this buffer. Same threads as Lock.
    bool Unlock(void* p1, uint32_t n1, void* p2, uint32_t n2);

    // Starts playing from the cursor, looping at the end or once; on a playing buffer only changes
    // the looping mode. Once played to its end, a buffer stops and its cursor goes back to 0.
    bool Play(bool looping);
    // Stops; the cursor stays where it is.
    bool Stop();
    // Where a looping buffer goes on after its end: a byte offset (rounded down to a frame), 0 at
    // creation (the whole buffer loops). False at or beyond the size. Any thread.
    bool SetLoopStart(uint32_t bytes);
    // Moves the cursor to a byte offset (rounded down to a frame), also while playing; false at or
    // beyond the size.
    bool SetCurrentPosition(uint32_t bytes);
    // The byte offset of the next frame to be mixed; write cursor (either may be null) is the same
    // offset. Always true.
    bool GetCurrentPosition(uint32_t* play, uint32_t* write) const;
    // kStatusPlaying and kStatusLooping bits. Always true.
    bool GetStatus(uint32_t* status) const;

    // Hundredths of a decibel, kVolumeSilent..kVolumeFull; applied from the next mixed frame.
    bool SetVolume(int32_t volume);
    bool GetVolume(int32_t* volume) const;
    // Hundredths of a decibel, kPanLeft..kPanRight.
    bool SetPan(int32_t pan);
    bool GetPan(int32_t* pan) const;
    // Playback rate in Hz, kMinRate..kMaxRate; 0 goes back to the format's rate. Resampled
    // linearly to the output rate; takes effect at once, also while playing.
    bool SetFrequency(uint32_t hz);
    bool GetFrequency(uint32_t* hz) const;

private:
    friend class Mixer;
    Buffer(std::shared_ptr<MixerCore> core, std::unique_ptr<BufferState> state);
    std::shared_ptr<MixerCore> core_;
    std::unique_ptr<BufferState> state_;
};

// The device: one output and the buffers mixed into it.
class Mixer {
public:
    // Opens an output by driver name: "sdl" (also null or ""): SDL's default playback device on
    // the driver SDL picks (SDL_AUDIODRIVER); "disk" and "dummy": SDL's file writer and null
    // output; "pull": no device, the caller mixes with Pull. Game thread, once.
    // Null when the name is unknown or the device cannot be opened: the caller runs silent.
    static std::unique_ptr<Mixer> Open(const char* driver = nullptr);
    // Closes the output (waiting for the audio thread to leave the mix). Game thread.
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The name of the driver this mixer was opened with.
    const char* DriverName() const;

    // A new buffer of that format and size in bytes (rounded up to whole frames), filled with
    // silence, stopped at cursor 0, volume full, pan centre, rate of the format.
    // Any thread. Null when the format or size is refused or memory runs out.
    std::unique_ptr<Buffer> CreateBuffer(const PcmFormat& format, uint32_t bytes);

    // Pull output only: mixes the next frames into out (frames * 2 interleaved samples) and
    // returns frames. Other outputs: returns 0 and leaves out as it is. Caller's thread.
    uint32_t Pull(int16_t* out, uint32_t frames);

private:
    Mixer() = default;
    std::shared_ptr<MixerCore> core_;
    std::unique_ptr<OutputDevice> output_;
    const char* driver_ = "";
};

// True when the format is one a buffer accepts.
bool IsSupportedFormat(const PcmFormat& format);

}  // namespace platform::audio
