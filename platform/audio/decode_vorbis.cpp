// WAVE chunks read by hand, Ogg Vorbis through vorbisfile on a memory copy of the file.
#include "platform/audio/Decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/base/FileOpen.h"

namespace platform::audio {
namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool DecodeWave(const uint8_t* data, size_t size, DecodedSound* out) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
    PcmFormat f;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        const uint32_t length = Le32(chunk + 4);
        const size_t bodyAt = pos + 8;
        const size_t left = size - bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || left < 16) return false;
            const uint8_t* b = data + bodyAt;
            f.formatTag = Le16(b);
            f.channels = Le16(b + 2);
            f.samplesPerSec = Le32(b + 4);
            f.avgBytesPerSec = Le32(b + 8);
            f.blockAlign = Le16(b + 12);
            f.bitsPerSample = Le16(b + 14);
            if (!IsSupportedFormat(f)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return false;
            // A data chunk longer than the file (a cut download) keeps the frames that are there.
            size_t bytes = std::min<size_t>(length, left);
            bytes -= bytes % f.blockAlign;
            if (bytes < kMinBufferBytes || bytes > kMaxBufferBytes) return false;
            out->format = f;
            out->pcm.assign(data + bodyAt, data + bodyAt + bytes);
            out->loopStartMs = -1;
            return true;
        }
        if (length > left) return false;
        pos = bodyAt + length + (length & 1);  // chunks are padded to an even length
    }
    return false;
}

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

size_t ReadMemory(void* ptr, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    size_t items = std::min(count, (m->size - m->pos) / size);
    std::memcpy(ptr, m->data + m->pos, items * size);
    m->pos += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int origin) {
    auto* m = static_cast<MemoryReader*>(source);
    int64_t base = origin == SEEK_SET   ? 0
                   : origin == SEEK_CUR ? int64_t(m->pos)
                   : origin == SEEK_END ? int64_t(m->size)
                                        : -1;
    if (base < 0) return -1;
    int64_t to = base + offset;
    if (to < 0 || to > int64_t(m->size)) return -1;
    m->pos = size_t(to);
    return 0;
}

long TellMemory(void* source) { return long(static_cast<MemoryReader*>(source)->pos); }

// "LOOPSTART=<digits>" in milliseconds; -1 when absent or not a number.
int64_t LoopStartOf(OggVorbis_File* vf) {
    vorbis_comment* c = ov_comment(vf, -1);
    if (!c) return -1;
    for (int i = 0; i < c->comments; ++i) {
        const char* text = c->user_comments[i];
        if (!text || strncasecmp(text, "LOOPSTART=", 10) != 0) continue;
        char* end = nullptr;
        long long v = std::strtoll(text + 10, &end, 10);
        if (end == text + 10 || v < 0) return -1;
        return v;
    }
    return -1;
}

bool DecodeOgg(const uint8_t* data, size_t size, DecodedSound* out) {
    MemoryReader reader{data, size, 0};
    OggVorbis_File vf;
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    // A failed open has cleared the stream itself; ov_clear is for opened streams only.
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks) < 0) return false;
    bool ok = false;
    vorbis_info* info = ov_info(&vf, -1);
    if (info && (info->channels == 1 || info->channels == 2)) {
        const PcmFormat f = MakePcmFormat(uint16_t(info->channels), 16, uint32_t(info->rate));
        std::vector<uint8_t> pcm;
        char chunk[8192];
        int section = 0;
        for (;;) {
            long n = ov_read(&vf, chunk, sizeof chunk, 0, 2, 1, &section);
            if (n == OV_HOLE) continue;  // a gap in the stream: go on after it
            if (n <= 0) break;
            if (pcm.size() + size_t(n) > kMaxBufferBytes) {
                pcm.clear();
                break;
            }
            pcm.insert(pcm.end(), chunk, chunk + n);
        }
        pcm.resize(pcm.size() - pcm.size() % f.blockAlign);
        if (IsSupportedFormat(f) && pcm.size() >= kMinBufferBytes) {
            out->format = f;
            out->pcm = std::move(pcm);
            out->loopStartMs = LoopStartOf(&vf);
            ok = true;
        }
    }
    ov_clear(&vf);
    return ok;
}

}  // namespace

bool DecodeSoundMemory(const void* data, size_t size, DecodedSound* out) {
    if (!data || !out || size < 4) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (std::memcmp(bytes, "RIFF", 4) == 0) return DecodeWave(bytes, size, out);
    if (std::memcmp(bytes, "OggS", 4) == 0) return DecodeOgg(bytes, size, out);
    return false;
}

bool DecodeSoundFile(const std::string& path, DecodedSound* out) {
    FILE* f = platform::base::OpenRegularFile(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> bytes;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = ok && size > 0 && uint64_t(size) <= kMaxDecodeFileBytes && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(size_t(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    return ok && DecodeSoundMemory(bytes.data(), bytes.size(), out);
}

}  // namespace platform::audio
