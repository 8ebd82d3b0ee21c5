#include "tools/assetgen/Writers.h"

#include <png.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace assetgen {

void MakeParentFolders(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File OpenForWriting(const std::string& path) {
    MakeParentFolders(path);
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) throw std::runtime_error("cannot write " + path);
    return f;
}

void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

}  // namespace

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    File f = OpenForWriting(path);
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
        throw std::runtime_error("cannot write " + path);
}

namespace {

// Kept apart from anything with a destructor: libpng reports errors by longjmp.
bool WritePngRows(FILE* f, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void WritePng(const std::string& path, const Canvas& canvas) {
    std::vector<uint8_t> rgba(size_t(canvas.Width()) * canvas.Height() * 4);
    for (size_t i = 0; i < canvas.Pixels().size(); ++i) {
        Rgba c = canvas.Pixels()[i];
        if (c.a == 0) c = {};  // one transparent value, so a colour key on it matches every clear pixel
        rgba[4 * i] = c.r, rgba[4 * i + 1] = c.g, rgba[4 * i + 2] = c.b, rgba[4 * i + 3] = c.a;
    }
    std::vector<png_bytep> rows(canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y) rows[y] = rgba.data() + size_t(y) * canvas.Width() * 4;
    File f = OpenForWriting(path);
    if (!WritePngRows(f.get(), canvas.Width(), canvas.Height(), rows.data()))
        throw std::runtime_error("libpng failed writing " + path);
}

std::vector<uint8_t> EncodeWave(const std::vector<float>& samples, int channels, int rate) {
    std::vector<uint8_t> b;
    b.reserve(44 + samples.size() * 2);
    uint32_t dataSize = uint32_t(samples.size() * 2);
    PutTag(b, "RIFF");
    Put32(b, 36 + dataSize);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, uint16_t(channels));
    Put32(b, uint32_t(rate));
    Put32(b, uint32_t(rate * channels * 2));
    Put16(b, uint16_t(channels * 2));
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataSize);
    for (float s : samples) {
        long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
        Put16(b, uint16_t(int16_t(v)));
    }
    return b;
}

void WriteWave(const std::string& path, const std::vector<float>& samples, int channels, int rate) {
    WriteBytes(path, EncodeWave(samples, channels, rate));
}

void WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, int rate, float quality,
                    const std::vector<std::pair<std::string, std::string>>& comments) {
    File f = OpenForWriting(path);
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality)) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbisenc refuses " + std::to_string(channels) + " channels at " +
                                 std::to_string(rate) + " Hz");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const auto& [k, v] : comments) vorbis_comment_add_tag(&vc, k.c_str(), v.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x41524431);
    bool ok = true;
    auto writePage = [&](const ogg_page& og) {
        ok = ok && std::fwrite(og.header, 1, og.header_len, f.get()) == size_t(og.header_len);
        ok = ok && std::fwrite(og.body, 1, og.body_len, f.get()) == size_t(og.body_len);
    };
    {
        ogg_packet header, comm, code;
        vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comm);
        ogg_stream_packetin(&os, &code);
        ogg_page og;
        while (ogg_stream_flush(&os, &og)) writePage(og);
    }
    size_t frames = samples.size() / channels;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        size_t n = std::min<size_t>(4096, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                ogg_page og;
                while (!eos && ogg_stream_pageout(&os, &og)) {
                    writePage(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (!ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
