// Ostrel::IAudioHandler: a decoder that turns the bytes of a sound file into PCM bytes, with the
// wave format describing them and the file's comments. A decoder solely owns its byte source from
// a successful Open until Close or destruction. No locks: used by the loading thread, then by its
// voice (a streaming voice only under its own lock).
// All positions and sizes are PCM bytes of whole sample frames as the format describes them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "library/sound/IFile.h"

#ifndef WAVE_FORMAT_PCM
#define WAVE_FORMAT_PCM 1
// The wave format as Windows lays it out: 18 bytes, little endian, then cbSize extra bytes.
#pragma pack(push, 1)
struct WAVEFORMATEX {
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;  // bytes of one sample frame over all channels
    uint16_t wBitsPerSample;
    uint16_t cbSize;  // extra bytes that follow
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);
#endif

namespace Ostrel {

class IAudioHandler {
public:
    // Closes the decoder and frees its source and everything else it owns.
    virtual ~IAudioHandler() = default;
    // Opens the decoder on source. When the decoder keeps the source it takes it (source becomes
    // empty); otherwise source stays with the caller. Only the caller's remaining holder is freed
    // by the caller, so no path frees a source twice. False when the source cannot be decoded.
    virtual bool Open(std::unique_ptr<IFile>& source) = 0;
    // Hands the source back (empty when none is held); the decoder is empty afterwards.
    virtual std::unique_ptr<IFile> Close() = 0;
    // Writes up to count PCM bytes to dest; returns the bytes written (0 at the end or when empty).
    virtual uint32_t Read(void* dest, uint32_t count) = 0;
    // Current PCM byte position from the start of the sound; 0 when empty.
    virtual uint32_t Tell() = 0;
    // Moves to a PCM byte position (from the current one when relative), clamped to the sound.
    virtual void Seek(uint32_t position, bool relative) = 0;
    // Total PCM bytes of the sound; 0 when empty.
    virtual uint32_t GetSize() = 0;
    // Copies at most count bytes of the wave format (a WAVEFORMATEX and its extra bytes) to dest;
    // returns the bytes copied. Never writes more than count bytes.
    virtual uint32_t GetFormat(void* dest, uint32_t count) = 0;
    // Number of text comments of the stream (0 for WAVE and when empty).
    virtual int GetCommentCount() = 0;
    // The comment at index as stored ("KEY=value"); "" when index is outside 0..count-1.
    virtual std::string GetComment(int index) = 0;
};

// The result of DetectAudioFormat.
enum AudioFormat : int {
    AudioFormatUnknown = 0,
    AudioFormatWave = 1,
    AudioFormatOgg = 3,
};

// Tells the format from the first 16 bytes of source (borrowed; its position is kept).
// AudioFormatUnknown without a source or for anything else.
AudioFormat DetectAudioFormat(IFile* source);

// A new, empty decoder for format: WaveHandler for AudioFormatWave, OggHandler for AudioFormatOgg;
// empty for any other value.
std::unique_ptr<IAudioHandler> CreateAudioHandler(AudioFormat format);

}  // namespace Ostrel
