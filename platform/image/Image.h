// platform/image: image files to pixels and pixels to image files. Stands in for the D3DX image file
// functions the renderer uses: reading a file's image information, loading it into a 32-bit surface,
// and saving a surface as BMP, JPG, TGA, PNG, DDS, PPM or DIB.
// Built on libpng (decoding and encoding PNG), SDL2_image (decoding JPG, BMP, TGA, each through its
// own loader, so no other decoder is reachable), libjpeg (encoding JPG), and writers of our own for
// the uncompressed formats.
// Pixels are A8R8G8B8: one uint32_t 0xAARRGGBB per pixel, so bytes B, G, R, A in memory; rows top
// first. Any thread: nothing here keeps state between calls.
// Files are outside input: an image is refused before anything is allocated when a side is over
// kMaxSide, when it has more than kMaxPixels pixels, or when its header claims more pixels than its
// bytes can hold; a file over kMaxFileBytes or one that is not a regular file (a folder, a FIFO, a
// device) is refused without blocking. Only level 0 of a DDS is written, uncompressed 32-bit; files
// are never read as DDS or PPM.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::image {

// Widest or highest image accepted; a larger one is refused as if it were not an image.
inline constexpr unsigned kMaxSide = 16384;
// Most pixels in one image (4096 x 4096, 64 MiB decoded); a larger one is refused as if it were not
// an image.
inline constexpr uint64_t kMaxPixels = uint64_t(4096) * 4096;
// Largest image file read (an uncompressed 4096 x 4096 BMP with room to spare); a larger file is
// refused unread.
inline constexpr uint64_t kMaxFileBytes = uint64_t(128) << 20;

// File formats, numbered as the renderer's screenshot formats are.
enum class FileFormat : int { Bmp = 0, Jpg = 1, Tga = 2, Png = 3, Dds = 4, Ppm = 5, Dib = 6 };

// The file format for a screenshot format number; values outside 0..6 give Bmp.
FileFormat FileFormatFromNumber(int number);

// What a file says about itself, read from its header without decoding its pixels.
struct Info {
    unsigned width = 0;
    unsigned height = 0;
    FileFormat format = FileFormat::Bmp;  // Bmp, Jpg, Tga or Png
    bool hasAlpha = false;                // the file stores an alpha channel or transparency
};

// A decoded image: width * height pixels, row after row, no padding.
struct Image {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint32_t> pixels;
};

// Reads the image information of a file (UTF-8 path) or of bytes in memory. False, *out untouched,
// when the file is missing, is not a PNG, JPG, BMP or TGA, or is refused by the limits above.
bool ReadInfoFromFile(const std::string& path, Info* out);
bool ReadInfoFromMemory(const void* data, size_t size, Info* out);

// Decodes a whole image into A8R8G8B8 at its own size; pixels without alpha read as alpha 0xFF, a
// palette's transparent entries as alpha 0. False, *out untouched, when the information cannot be
// read (as above) or the pixels cannot be decoded (a truncated or damaged file).
bool DecodeFile(const std::string& path, Image* out);
bool DecodeMemory(const void* data, size_t size, Image* out);

// Pixels to be encoded: width * height A8R8G8B8 pixels from `pixels`, `pitch` bytes from one row to
// the next. opaque: the alpha bytes are not pixel data (a back buffer); the file is written opaque.
struct Source {
    const uint32_t* pixels = nullptr;
    unsigned width = 0;
    unsigned height = 0;
    size_t pitch = 0;
    bool opaque = false;
};

// Encodes into *out (replaced). Formats with alpha (BMP and DIB as 32-bit, TGA, PNG, DDS) keep it
// unless source.opaque; JPG and PPM never have it. False on no pixels, a zero size, a side over
// kMaxSide or a pitch shorter than a row.
bool Encode(FileFormat format, const Source& source, std::vector<uint8_t>* out);

// Encodes, then writes the file (UTF-8 path), replacing it. False when encoding or writing failed;
// nothing is written when encoding fails.
bool SaveFile(const std::string& path, FileFormat format, const Source& source);

}  // namespace platform::image
