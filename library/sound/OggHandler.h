// Ostrel::OggHandler: the Ogg Vorbis decoder, on vorbisfile reading through the source's own
// callbacks. Produces 16-bit signed little-endian PCM; sizes and positions are bytes of those frames.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "library/sound/IAudioHandler.h"

struct OggVorbis_File;

namespace Ostrel {

class OggHandler : public IAudioHandler {
public:
    OggHandler();
    ~OggHandler() override;

    // Takes the source first; when vorbisfile cannot open the stream the result is false and the
    // source stays with the decoder (it is freed with the decoder or handed back by Close).
    bool Open(std::unique_ptr<IFile>& source) override;
    std::unique_ptr<IFile> Close() override;
    // Fills the whole count unless the stream ends; decoding errors end the call early.
    uint32_t Read(void* dest, uint32_t count) override;
    uint32_t Tell() override;
    // Rounds down to a whole frame and clamps to the end of the stream.
    void Seek(uint32_t position, bool relative) override;
    uint32_t GetSize() override;
    // A PCM WAVEFORMATEX of the current link: 16 bits, no extra bytes (at most 18 bytes).
    uint32_t GetFormat(void* dest, uint32_t count) override;
    int GetCommentCount() override;
    std::string GetComment(int index) override;

    // The source behind the vorbisfile callbacks; null when none is held.
    IFile* Source() const { return source_.get(); }

private:
    uint32_t FrameBytes();

    std::unique_ptr<IFile> source_;
    OggVorbis_File* stream_ = nullptr;
};

}  // namespace Ostrel
