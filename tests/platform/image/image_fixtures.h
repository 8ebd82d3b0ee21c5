// Small images made in the test, written and read with SDL2_image and libpng directly, so the
// code under test is checked against decoders and encoders that are not its own.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fixtures {

// A w x h picture of distinct A8R8G8B8 pixels; alpha varies when withAlpha, else 0xFF.
std::vector<uint32_t> DistinctPixels(unsigned w, unsigned h, bool withAlpha);

// A folder of its own under the system's temporary folder, removed at destruction.
struct TempDir {
    TempDir();
    ~TempDir();
    std::filesystem::path path;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& p);
void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes);

// Encoded by SDL2_image / SDL itself ("PNG", "JPG", "BMP").
std::vector<uint8_t> EncodeWithSdl(const char* type, const std::vector<uint32_t>& pixels, unsigned w, unsigned h);

// A paletted PNG written with libpng: palette entries with their alpha (tRNS), one index per pixel.
std::vector<uint8_t> PalettePng(const std::vector<uint32_t>& palette, const std::vector<uint8_t>& indices, unsigned w,
                                unsigned h);

// Decoded by SDL2_image into A8R8G8B8; false when it cannot decode the bytes.
bool DecodeWithSdl(const std::vector<uint8_t>& bytes, const char* type, std::vector<uint32_t>* pixels, unsigned* w,
                   unsigned* h);

}  // namespace fixtures
