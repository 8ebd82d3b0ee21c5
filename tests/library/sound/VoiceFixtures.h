// Helpers of the voice tests: a decoder over PCM frames made in the test, a byte source over
// bytes, and reading the pull mixer's output.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "library/sound/IAudioHandler.h"
#include "platform/audio/Audio.h"

namespace voicetest {

// PCM bytes served as a decoder does. readCalls counts Read calls (read it where the voice's
// user of the decoder cannot run at the same time). shortBy makes Read deliver that many bytes
// fewer over the whole sound.
class PcmDecoder : public Ostrel::IAudioHandler {
public:
    PcmDecoder(std::vector<uint8_t> bytes, uint16_t channels, uint16_t bits, uint32_t rate) : bytes_(std::move(bytes)) {
        format_.wFormatTag = 1;
        format_.nChannels = channels;
        format_.nSamplesPerSec = rate;
        format_.nBlockAlign = uint16_t(channels * bits / 8);
        format_.nAvgBytesPerSec = rate * format_.nBlockAlign;
        format_.wBitsPerSample = bits;
        format_.cbSize = 0;
    }
    bool Open(std::unique_ptr<Ostrel::IFile>&) override { return false; }
    std::unique_ptr<Ostrel::IFile> Close() override { return nullptr; }
    uint32_t Read(void* dest, uint32_t count) override {
        ++readCalls;
        const uint32_t end = uint32_t(bytes_.size()) - std::min<uint32_t>(shortBy, uint32_t(bytes_.size()));
        const uint32_t n = pos_ >= end ? 0 : std::min(count, end - pos_);
        std::memcpy(dest, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    uint32_t Tell() override { return pos_; }
    void Seek(uint32_t position, bool relative) override {
        uint64_t t = relative ? uint64_t{pos_} + position : position;
        t = std::min<uint64_t>(t, bytes_.size());
        pos_ = uint32_t(t - t % format_.nBlockAlign);
    }
    uint32_t GetSize() override { return uint32_t(bytes_.size()); }
    uint32_t GetFormat(void* dest, uint32_t count) override {
        const uint32_t n = std::min<uint32_t>(count, sizeof format_);
        std::memcpy(dest, &format_, n);
        return n;
    }
    int GetCommentCount() override { return 0; }
    std::string GetComment(int) override { return ""; }

    WAVEFORMATEX format_{};
    uint32_t shortBy = 0;
    int readCalls = 0;

private:
    std::vector<uint8_t> bytes_;
    uint32_t pos_ = 0;
};

// Bytes of 16-bit frames.
inline std::vector<uint8_t> Bytes16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b(samples.size() * 2);
    std::memcpy(b.data(), samples.data(), b.size());
    return b;
}

// Stereo 16-bit frame i of a marked sound: (i & 0x7FFF, (i >> 15) + 1), so every frame is told
// apart, also from silence.
inline int16_t MarkLeft(uint32_t i) { return int16_t(i & 0x7FFF); }
inline int16_t MarkRight(uint32_t i) { return int16_t((i >> 15) + 1); }

inline std::unique_ptr<PcmDecoder> MarkedSound(uint32_t frames, uint32_t rate = 44100) {
    std::vector<int16_t> s;
    s.reserve(size_t{frames} * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        s.push_back(MarkLeft(i));
        s.push_back(MarkRight(i));
    }
    return std::make_unique<PcmDecoder>(Bytes16(s), 2, 16, rate);
}

inline std::vector<int16_t> Pull(platform::audio::Mixer& m, uint32_t frames) {
    std::vector<int16_t> out(size_t{frames} * 2);
    EXPECT_EQ(m.Pull(out.data(), frames), frames);
    return out;
}

inline std::vector<int16_t> Left(const std::vector<int16_t>& v) {
    std::vector<int16_t> l;
    for (size_t i = 0; i < v.size(); i += 2) l.push_back(v[i]);
    return l;
}

}  // namespace voicetest
