#include "library/sound/OggHandler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vorbis/vorbisfile.h>

namespace Ostrel {
namespace {

IFile* SourceOf(void* datasource) {
    auto* handler = static_cast<OggHandler*>(datasource);
    return handler ? handler->Source() : nullptr;
}

size_t OggReadCallback(void* ptr, size_t size, size_t count, void* datasource) {
    IFile* source = SourceOf(datasource);
    if (source == nullptr || size == 0) return 0;
    uint32_t total = source->GetSize();
    uint32_t pos = source->Tell();
    // A position past the size (a disk source may be moved there) leaves nothing, not a wrapped count.
    uint64_t available = total > pos ? (total - pos) / size : 0;
    uint64_t items = std::min<uint64_t>(count, available);
    uint32_t got = source->Read(ptr, static_cast<uint32_t>(items * size));
    return got / size;
}

int OggSeekCallback(void* datasource, ogg_int64_t offset, int origin) {
    IFile* source = SourceOf(datasource);
    if (source == nullptr) return -1;
    bool ok;
    switch (origin) {
    case SEEK_SET: ok = source->Seek(offset, false); break;
    case SEEK_CUR: ok = source->Seek(offset, true); break;
    case SEEK_END: ok = source->Seek(int64_t{source->GetSize()} + offset, false); break;
    default: return -1;
    }
    return ok ? 0 : -1;
}

int OggCloseCallback(void*) { return 0; }  // the decoder owns the source and frees it itself

long OggTellCallback(void* datasource) {
    IFile* source = SourceOf(datasource);
    if (source == nullptr) return -1;
    return static_cast<long>(source->Tell());
}

}  // namespace

OggHandler::OggHandler() = default;

OggHandler::~OggHandler() { Close(); }

bool OggHandler::Open(std::unique_ptr<IFile>& source) {
    if (source_ || !source) return false;
    source_ = std::move(source);
    auto* stream = new OggVorbis_File;
    std::memset(stream, 0, sizeof *stream);
    ov_callbacks callbacks{OggReadCallback, OggSeekCallback, OggCloseCallback, OggTellCallback};
    if (ov_open_callbacks(this, stream, nullptr, 0, callbacks) < 0) {
        // A failed open has cleared the stream itself, and ov_clear is for opened streams only: there
        // is nothing more to release from here (what vorbisfile loses on a damaged chained file is
        // out of reach, see tests/sanitizer/lsan.supp). The source stays with the decoder.
        delete stream;
        return false;
    }
    stream_ = stream;
    ov_pcm_seek(stream_, 0);
    return true;
}

std::unique_ptr<IFile> OggHandler::Close() {
    if (stream_) {
        ov_clear(stream_);
        delete stream_;
        stream_ = nullptr;
    }
    return std::move(source_);
}

uint32_t OggHandler::FrameBytes() {
    vorbis_info* info = stream_ ? ov_info(stream_, -1) : nullptr;
    return info && info->channels > 0 ? static_cast<uint32_t>(info->channels) * 2 : 0;
}

uint32_t OggHandler::Read(void* dest, uint32_t count) {
    if (!stream_ || dest == nullptr || count == 0) return 0;
    auto* out = static_cast<char*>(dest);
    uint32_t produced = 0;
    while (produced < count) {
        int section = 0;
        int length = static_cast<int>(std::min<uint32_t>(count - produced, 0x7FFFFFFF));
        long n = ov_read(stream_, out + produced, length, 0, 2, 1, &section);
        if (n <= 0) break;  // the end, or a decoding error: the next call goes on after it
        produced += static_cast<uint32_t>(n);
    }
    return produced;
}

uint32_t OggHandler::Tell() {
    if (!stream_) return 0;
    ogg_int64_t sample = ov_pcm_tell(stream_);
    if (sample < 0) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(sample) * FrameBytes());
}

void OggHandler::Seek(uint32_t position, bool relative) {
    uint32_t frame = FrameBytes();
    if (!stream_ || frame == 0) return;
    int64_t target =
        relative ? int64_t{static_cast<uint32_t>(Tell() + position)} : int64_t{static_cast<int32_t>(position)};
    target = std::max<int64_t>(target, 0);
    ogg_int64_t sample = target / frame;
    // A target past the end moves to the end, as the WAVE decoder does.
    ogg_int64_t total = ov_pcm_total(stream_, -1);
    if (total >= 0) sample = std::min(sample, total);
    ov_pcm_seek(stream_, sample);
}

uint32_t OggHandler::GetSize() {
    if (!stream_) return 0;
    ogg_int64_t total = ov_pcm_total(stream_, -1);
    if (total < 0) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(total) * FrameBytes());
}

uint32_t OggHandler::GetFormat(void* dest, uint32_t count) {
    vorbis_info* info = stream_ ? ov_info(stream_, -1) : nullptr;
    if (info == nullptr || dest == nullptr) return 0;
    WAVEFORMATEX f;
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = static_cast<uint16_t>(info->channels);
    f.nSamplesPerSec = static_cast<uint32_t>(info->rate);
    f.nBlockAlign = static_cast<uint16_t>(info->channels * 2);
    f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
    f.wBitsPerSample = 16;
    f.cbSize = 0;
    uint32_t n = std::min<uint32_t>(count, sizeof f);
    std::memcpy(dest, &f, n);
    return n;
}

int OggHandler::GetCommentCount() {
    vorbis_comment* comments = stream_ ? ov_comment(stream_, -1) : nullptr;
    return comments ? comments->comments : 0;
}

std::string OggHandler::GetComment(int index) {
    vorbis_comment* comments = stream_ ? ov_comment(stream_, -1) : nullptr;
    if (comments == nullptr || index < 0 || index >= comments->comments) return {};
    const char* text = comments->user_comments[index];
    if (text == nullptr) return {};
    int length = comments->comment_lengths ? comments->comment_lengths[index] : -1;
    return length >= 0 ? std::string(text, static_cast<size_t>(length)) : std::string(text);
}

}  // namespace Ostrel
