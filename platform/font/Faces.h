// Shared between the lookup (fontconfig) and glyph (FreeType) halves of platform/font.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/font/Font.h"

struct FT_FaceRec_;     // FreeType's FT_Face points to one
struct FT_LibraryRec_;  // FreeType's FT_Library points to one

namespace platform::font {

struct Glyph {
    int left = 0, top = 0;  // bitmap position from the pen on the baseline (top: up from baseline)
    int width = 0, rows = 0;
    int advance = 0;  // whole pixels
    std::vector<uint8_t> coverage;
};

struct Font {
    FT_FaceRec_* face = nullptr;
    Metrics metrics;
    bool emboldenSynth = false;
    bool obliqueSynth = false;
    std::string family;
    std::string file;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// The process-wide FreeType library; the mutex guards face creation and release and the font lists.
struct FreeType {
    std::mutex mutex;
    FT_LibraryRec_* library = nullptr;
};
FreeType& Library();

// Where a face comes from: a file, or bytes added from memory (owned for the program's lifetime).
struct FaceSource {
    std::string file;
    std::shared_ptr<const std::vector<uint8_t>> memory;
    int index = 0;
    std::string family;
};

// Finds the face for a name (UTF-8) and style; false when nothing can be found. Holds Library().mutex.
bool FindFace(const std::string& faceUtf8, bool bold, bool italic, FaceSource* out);

// Sizes a new face as the cell height asks (fills font->metrics). Holds Library().mutex.
void SizeFace(Font* font, int height);

}  // namespace platform::font
