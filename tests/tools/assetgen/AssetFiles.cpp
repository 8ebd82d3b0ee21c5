#include "tests/tools/assetgen/AssetFiles.h"

#include <gtest/gtest.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace asset_test {

uint32_t Png::At(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

bool ReadPng(const std::string& path, Png* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << " is not a readable PNG";
        return false;
    }
    out->alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out->width = int(image.width);
    out->height = int(image.height);
    out->rgba.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!ok) ADD_FAILURE() << path << " does not decode";
    return ok;
}

float Sound::Peak() const {
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

bool ReadWave(const std::string& path, Sound* out) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
        ADD_FAILURE() << path << " is not a WAVE file";
        return false;
    }
    auto u32 = [&](size_t at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return uint16_t(b[at] | b[at + 1] << 8); };
    bool pcm16 = false, data = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = u32(at + 4);
        if (!std::memcmp(&b[at], "fmt ", 4) && at + 24 <= b.size()) {
            pcm16 = u16(at + 8) == 1 && u16(at + 22) == 16;
            out->channels = u16(at + 10);
            out->rate = long(u32(at + 12));
        }
        if (!std::memcmp(&b[at], "data", 4)) {
            data = true;
            for (size_t i = at + 8; i + 1 < b.size() && i < at + 8 + size; i += 2)
                out->samples.push_back(float(int16_t(u16(i))) / 32768.f);
        }
        at += 8 + size + (size & 1);
    }
    if (!pcm16 || !data || out->channels < 1) {
        ADD_FAILURE() << path << " is not 16-bit PCM with data";
        return false;
    }
    return true;
}

bool ReadOgg(const std::string& path, Sound* out) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        ADD_FAILURE() << path << " does not open as Ogg Vorbis";
        return false;
    }
    out->rate = ov_info(&vf, -1)->rate;
    out->channels = ov_info(&vf, -1)->channels;
    const vorbis_comment* vc = ov_comment(&vf, -1);
    for (int i = 0; i < vc->comments; ++i) {
        const std::string c = vc->user_comments[i];
        const size_t eq = c.find('=');
        if (eq != std::string::npos) out->tags[c.substr(0, eq)] = std::atol(c.c_str() + eq + 1);
    }
    for (;;) {
        float** pcm;
        int section;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out->channels; ++c) out->samples.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return true;
}

void ExpectSeamlessLoop(const Sound& m, const std::string& name) {
    ASSERT_TRUE(m.tags.count("LOOPSTART") && m.tags.count("LOOPEND")) << name << " has no loop tags";
    const long startMs = m.tags.at("LOOPSTART"), endMs = m.tags.at("LOOPEND");
    ASSERT_GE(startMs, 0) << name;
    ASSERT_GT(endMs, startMs) << name;
    const size_t ls = size_t(int64_t(startMs) * m.rate / 1000), le = size_t(int64_t(endMs) * m.rate / 1000);
    ASSERT_EQ(le, m.Frames()) << name << " does not end at its loop end";
    const size_t near = size_t(m.rate / 200), ch = size_t(m.channels);
    ASSERT_GT(le - ls, 2 * near) << name;
    auto sample = [&](size_t frame, size_t c) { return double(m.samples[frame * ch + c]); };
    auto largestStep = [&](size_t from, size_t to, size_t c) {  // over frames (from - 1, from) .. (to - 1, to)
        double step = 0;
        for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
            step = std::max(step, std::fabs(sample(i, c) - sample(i - 1, c)));
        return step;
    };
    for (size_t c = 0; c < ch; ++c) {
        const double jump = std::fabs(sample(ls, c) - sample(le - 1, c));
        const double around = std::max(largestStep(le - near, le, c), largestStep(ls + 1, ls + near, c));
        EXPECT_LE(jump, largestStep(ls + 1, le, c)) << name << " clicks where it loops, channel " << c;
        EXPECT_LE(jump, around) << name << " steps at its loop jump by more than around it, channel " << c;
        if (ls > 0) {
            const double entry = std::fabs(sample(ls, c) - sample(ls - 1, c));
            const double aroundEntry =
                std::max(largestStep(ls > near ? ls - near : 1, ls, c), largestStep(ls + 1, ls + near, c));
            EXPECT_LE(entry, aroundEntry) << name << " clicks where the lead-in meets the loop, channel " << c;
        }
    }
}

}  // namespace asset_test
