// Ostrel::WaveHandler: the RIFF/WAVE decoder. Passes the samples of the "data" chunk through in the
// file's own format. Opens only formats the mixer plays (see IsPlayableWaveFormat).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "library/sound/IAudioHandler.h"

namespace Ostrel {

// True for the formats the mixer plays (platform/audio): PCM, 1 or 2 channels, 8 or 16 bits, a
// block align of channels times bytes per sample, 100..200000 frames a second.
bool IsPlayableWaveFormat(const WAVEFORMATEX& format);

class WaveHandler : public IAudioHandler {
public:
    static constexpr uint32_t kFormatBlockSize = 128;  // a larger "fmt " chunk is refused

    WaveHandler();
    ~WaveHandler() override;

    // Takes the source only when the chunks parse and the format is playable.
    bool Open(std::unique_ptr<IFile>& source) override;
    std::unique_ptr<IFile> Close() override;
    uint32_t Read(void* dest, uint32_t count) override;
    uint32_t Tell() override;
    // Rounds down to a whole frame and clamps to the data.
    void Seek(uint32_t position, bool relative) override;
    uint32_t GetSize() override;
    uint32_t GetFormat(void* dest, uint32_t count) override;
    int GetCommentCount() override;
    std::string GetComment(int index) override;

    // Reads the format block and finds the "data" chunk (chunks in any order, odd sizes padded).
    bool ParseRiffChunks(IFile* source);

private:
    std::unique_ptr<IFile> source_;
    uint8_t format_[kFormatBlockSize] = {};
    uint32_t dataStart_ = 0;
    uint32_t dataSize_ = 0;
};

}  // namespace Ostrel
