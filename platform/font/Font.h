// platform/font: fonts by face name, and text rasterized into coverage bitmaps. Stands in for the
// GDI font mapper and private font resources (AddFontResourceEx, AddFontMemResourceEx) and for the
// glyph rasterizing of D3DX fonts; the renderer and the game kit draw the bitmaps themselves.
// Built on fontconfig (face lookup, asked with lang=ja, as the system's fonts use the Japanese
// character set) and FreeType (outlines, anti-aliased coverage).
// Sizes are pixels. A positive height is the cell height (ascent + descent), a negative one the
// character height (em size), as on Windows; 0 picks a 16-pixel character height.
// Text is Shift-JIS (CP932). Fonts added here are visible to this program only, until it ends.
// Threads: any thread may open and close fonts; one font is used by one thread at a time.
// Limits: no kerning, no font linking (a character the font lacks draws the font's missing-glyph
// shape); bold and italic are synthesized when the face has no such style.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::font {

struct Font;  // opaque: one face at one size, with its glyph cache

// Makes a font of a face (Shift-JIS name), height (see above), weight (0 or 400 normal, 600 and
// above bold) and slant. A face that is neither installed nor added here falls back to a Japanese
// font, as the font mapper does for the Japanese character set. Null only when no font file can be
// opened at all.
Font* OpenFont(std::string_view faceSjis, int height, int weight, bool italic);

// Releases a font and its glyph cache; null is ignored.
void CloseFont(Font* font);

// Adds the fonts of a file (UTF-8 path). False when it is missing, no regular file or holds no font.
bool AddFontFile(const std::string& path);

// Adds the fonts in size bytes at data (a TrueType/OpenType file in memory); the bytes are copied.
// False when they hold no font.
bool AddFontMemory(const void* data, size_t size);

struct Metrics {
    int height = 0;   // cell height: one line; ascent + descent
    int ascent = 0;   // cell top to baseline
    int descent = 0;  // baseline to cell bottom
};
Metrics GetMetrics(const Font* font);

// The face actually used: its family name (UTF-8) and file; the file is empty for a font added
// from memory.
std::string FamilyName(const Font* font);
std::string FilePath(const Font* font);

// True when the face has a glyph of its own for the Unicode character.
bool HasGlyph(Font* font, char32_t character);

// Text drawn into 8-bit coverage (0 none .. 255 full), width * height bytes, rows top first. left and
// top place the bitmap's first pixel relative to the text's origin, the top-left corner of the first
// line's cell (glyphs may reach left of it). Empty (0 x 0) when nothing is visible.
struct TextBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// Rasterizes Shift-JIS text left- and top-aligned from the origin, without clipping or wrapping:
// lines break only at CR, LF or CR LF, each line one cell height below the one before, at the same x.
// Glyph advances are whole pixels. Characters below U+0020 other than line breaks draw nothing.
void RenderText(Font* font, std::string_view textSjis, TextBitmap* out);

}  // namespace platform::font
