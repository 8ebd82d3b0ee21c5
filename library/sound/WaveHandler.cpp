#include "library/sound/WaveHandler.h"

#include <algorithm>
#include <cstring>

#include "library/sound/SoundBuffer.h"
#include "platform/audio/Audio.h"

namespace Ostrel {
namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }

bool ReadExact(IFile* source, void* dest, uint32_t count) { return source->Read(dest, count) == count; }

// Walks the chunks from the current position to the one with id; leaves the source just behind its
// header and returns its size. A header cut short ends the walk: false.
bool FindChunk(IFile* source, const char* id, uint32_t* size) {
    for (;;) {
        uint8_t header[8];
        if (!ReadExact(source, header, 8)) return false;
        uint32_t chunkSize = Le32(header + 4);
        if (std::memcmp(header, id, 4) == 0) {
            *size = chunkSize;
            return true;
        }
        if (!source->Seek(int64_t{chunkSize} + (chunkSize & 1), true)) return false;
    }
}

WAVEFORMATEX FormatOf(const uint8_t* block) {
    WAVEFORMATEX f;
    f.wFormatTag = Le16(block);
    f.nChannels = Le16(block + 2);
    f.nSamplesPerSec = Le32(block + 4);
    f.nAvgBytesPerSec = Le32(block + 8);
    f.nBlockAlign = Le16(block + 12);
    f.wBitsPerSample = Le16(block + 14);
    f.cbSize = Le16(block + 16);
    return f;
}

}  // namespace

bool IsPlayableWaveFormat(const WAVEFORMATEX& f) {
    // The mixer decides, so that a WAVE file that opens is one a voice can always play.
    return platform::audio::IsSupportedFormat(MixerFormatOf(f));
}

WaveHandler::WaveHandler() = default;

WaveHandler::~WaveHandler() { Close(); }

bool WaveHandler::ParseRiffChunks(IFile* source) {
    uint8_t head[12];
    if (!source->Seek(0, false) || !ReadExact(source, head, 12)) return false;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return false;

    uint32_t fmtSize = 0;
    if (!FindChunk(source, "fmt ", &fmtSize) || fmtSize > kFormatBlockSize) return false;
    uint8_t block[kFormatBlockSize] = {};
    if (!ReadExact(source, block, fmtSize)) return false;
    // The whole block is refused unless the mixer can play it; a chunk shorter than the 16 bytes of
    // the basic format cannot describe one.
    if (fmtSize < 16 || !IsPlayableWaveFormat(FormatOf(block))) return false;

    uint32_t dataSize = 0;
    if (!source->Seek(12, false) || !FindChunk(source, "data", &dataSize)) return false;
    uint32_t start = source->Tell();
    // The declared size is not trusted: only what the source still holds counts, in whole frames,
    // so a short file cannot make a voice allocate what it never delivers.
    uint32_t total = source->GetSize();
    uint32_t held = total > start ? total - start : 0;
    dataSize = std::min(dataSize, held);
    dataSize -= dataSize % FormatOf(block).nBlockAlign;

    std::memcpy(format_, block, kFormatBlockSize);
    // A 16-byte chunk has no extra-bytes count: it reads as 0 from the zeroed block.
    dataStart_ = start;
    dataSize_ = dataSize;
    return true;
}

bool WaveHandler::Open(std::unique_ptr<IFile>& source) {
    if (source_ || !source) return false;
    if (!ParseRiffChunks(source.get())) {
        std::memset(format_, 0, sizeof format_);
        dataStart_ = dataSize_ = 0;
        return false;
    }
    source_ = std::move(source);
    return true;
}

std::unique_ptr<IFile> WaveHandler::Close() {
    dataStart_ = dataSize_ = 0;
    std::memset(format_, 0, sizeof format_);
    return std::move(source_);
}

uint32_t WaveHandler::Read(void* dest, uint32_t count) {
    if (!source_) return 0;
    uint32_t end = dataStart_ + dataSize_;
    uint32_t pos = source_->Tell();
    if (pos < dataStart_) {
        source_->Seek(dataStart_, false);
        pos = dataStart_;
    } else if (pos > end) {
        source_->Seek(end, false);
        pos = end;
    }
    count = std::min(count, end - pos);
    if (count == 0) return 0;
    return source_->Read(dest, count);
}

uint32_t WaveHandler::Tell() {
    if (!source_) return 0;
    uint32_t pos = source_->Tell();
    if (pos < dataStart_) return 0;
    return std::min(pos - dataStart_, dataSize_);
}

void WaveHandler::Seek(uint32_t position, bool relative) {
    if (!source_) return;
    uint16_t align = FormatOf(format_).nBlockAlign;
    if (align == 0) return;
    uint32_t target = relative ? position + Tell() : position;  // wraps in 32 bits
    target -= target % align;
    target = std::min(target, dataSize_);
    source_->Seek(int64_t{dataStart_} + target, false);
}

uint32_t WaveHandler::GetSize() { return source_ ? dataSize_ : 0; }

uint32_t WaveHandler::GetFormat(void* dest, uint32_t count) {
    if (dest == nullptr) return 0;
    uint32_t n = std::min({count, uint32_t{FormatOf(format_).cbSize} + 18u, kFormatBlockSize});
    std::memcpy(dest, format_, n);
    return n;
}

int WaveHandler::GetCommentCount() { return 0; }

std::string WaveHandler::GetComment(int) { return {}; }

}  // namespace Ostrel
