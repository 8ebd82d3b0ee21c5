// Faces sized as Windows sizes fonts, glyphs rendered and cached, text laid out into coverage.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/base/Text.h"
#include "platform/font/Faces.h"

namespace platform::font {
namespace {

constexpr int kDefaultEm = 16;         // character height for a requested height of 0
constexpr int kMaxPixelSize = 0xFFFF;  // FreeType's largest pixel size

// UTF-8 to code points; a malformed sequence gives U+FFFD for its first byte.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            ok = (t & 0xC0) == 0x80;
            c = c << 6 | (t & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

// The design ascent and descent Windows uses for the cell: the OS/2 table's Windows metrics,
// else the face's own ascender and descender.
void DesignCell(FT_Face face, double* ascent, double* descent) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        *ascent = os2->usWinAscent;
        *descent = os2->usWinDescent;
    } else {
        *ascent = face->ascender;
        *descent = -face->descender;
    }
    if (*ascent + *descent <= 0) {
        *ascent = face->units_per_EM * 0.8;
        *descent = face->units_per_EM * 0.2;
    }
}

const Glyph& LoadGlyph(Font* font, char32_t c) {
    auto found = font->glyphs.find(c);
    if (found != font->glyphs.end()) return found->second;
    Glyph g;
    FT_Face face = font->face;
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0) {
        if (font->obliqueSynth) FT_GlyphSlot_Oblique(face->glyph);
        if (font->emboldenSynth) FT_GlyphSlot_Embolden(face->glyph);
        g.advance = int((face->glyph->advance.x + 32) >> 6);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = face->glyph->bitmap;
            g.left = face->glyph->bitmap_left;
            g.top = face->glyph->bitmap_top;
            g.width = int(bm.width);
            g.rows = int(bm.rows);
            g.coverage.resize(size_t(g.width) * g.rows);
            for (int y = 0; y < g.rows; ++y) {
                const unsigned char* row = bm.buffer + (bm.pitch >= 0 ? y : y - g.rows + 1) * bm.pitch;
                for (int x = 0; x < g.width; ++x) {
                    const uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255
                                      : bm.num_grays == 256               ? row[x]
                                                            : uint8_t(row[x] * 255 / std::max(1, bm.num_grays - 1));
                    g.coverage[size_t(y) * g.width + x] = v;
                }
            }
        }
    }
    return font->glyphs.emplace(c, std::move(g)).first->second;
}

bool IsBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

}  // namespace

void SizeFace(Font* font, int height) {
    // A size beyond FreeType's largest pixel size is taken as that size (FreeType caps the em there
    // itself), so neither the negation nor the cell and em arithmetic below leaves int.
    height = static_cast<int>(std::clamp<int64_t>(height, -kMaxPixelSize, kMaxPixelSize));
    FT_Face face = font->face;
    if (!FT_IS_SCALABLE(face)) {
        // A bitmap face: the strike nearest the height asked, with its own metrics.
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (std::abs(face->available_sizes[i].height - std::abs(height)) <
                std::abs(face->available_sizes[best].height - std::abs(height)))
                best = i;
        if (face->num_fixed_sizes > 0) FT_Select_Size(face, best);
        font->metrics.ascent = int(face->size->metrics.ascender >> 6);
        font->metrics.descent = int(-face->size->metrics.descender >> 6);
        font->metrics.height = font->metrics.ascent + font->metrics.descent;
        return;
    }
    double ascent = 0, descent = 0;
    DesignCell(face, &ascent, &descent);
    const double cellPerEm = (ascent + descent) / face->units_per_EM;
    // Positive: the cell height; negative: the em (character) height.
    const int cell = height > 0 ? height : int(std::lround((height < 0 ? -height : kDefaultEm) * cellPerEm));
    const int em = height < 0 ? -height : height == 0 ? kDefaultEm : std::max(1, int(std::lround(cell / cellPerEm)));
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(em));
    font->metrics.height = cell;
    // The ascent at the em size chosen, so glyphs sit where that size puts them.
    font->metrics.ascent = std::min(cell, int(std::lround(ascent * em / face->units_per_EM)));
    font->metrics.descent = cell - font->metrics.ascent;
}

Font* OpenFont(std::string_view faceSjis, int height, int weight, bool italic) {
    const std::string face = base::Cp932ToUtf8(faceSjis);
    const bool bold = weight >= 600;
    FreeType& ft = Library();
    std::lock_guard lock(ft.mutex);
    if (!ft.library) return nullptr;
    FaceSource source;
    if (!FindFace(face, bold, italic, &source)) return nullptr;
    auto font = std::make_unique<Font>();
    const FT_Error error = source.memory ? FT_New_Memory_Face(ft.library, source.memory->data(),
                                                              FT_Long(source.memory->size()), source.index, &font->face)
                                         : FT_New_Face(ft.library, source.file.c_str(), source.index, &font->face);
    if (error != 0) return nullptr;
    FT_Select_Charmap(font->face, FT_ENCODING_UNICODE);
    font->family = source.family;
    font->file = source.file;
    // The face's own style decides; fontconfig reports the style asked for when it would synthesize.
    font->emboldenSynth = bold && !(font->face->style_flags & FT_STYLE_FLAG_BOLD);
    font->obliqueSynth = italic && !(font->face->style_flags & FT_STYLE_FLAG_ITALIC);
    SizeFace(font.get(), height);
    return font.release();
}

void CloseFont(Font* font) {
    if (!font) return;
    {
        std::lock_guard lock(Library().mutex);
        FT_Done_Face(font->face);
    }
    delete font;
}

Metrics GetMetrics(const Font* font) { return font ? font->metrics : Metrics{}; }
std::string FamilyName(const Font* font) { return font ? font->family : std::string(); }
std::string FilePath(const Font* font) { return font ? font->file : std::string(); }

bool HasGlyph(Font* font, char32_t character) {
    return font && FT_Get_Char_Index(font->face, FT_ULong(character)) != 0;
}

void RenderText(Font* font, std::string_view textSjis, TextBitmap* out) {
    *out = TextBitmap{};
    if (!font) return;
    const std::u32string text = DecodeUtf8(base::Cp932ToUtf8(textSjis));
    struct Placed {
        const Glyph* glyph;
        int x, y;  // bitmap top-left from the text origin
    };
    std::vector<Placed> placed;
    placed.reserve(text.size());
    int penX = 0, lineTop = 0;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (IsBreak(c)) {
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            penX = 0;
            lineTop += font->metrics.height;
            continue;
        }
        if (c < 0x20) continue;
        const Glyph& g = LoadGlyph(font, c);
        if (g.width > 0 && g.rows > 0) {
            const int x = penX + g.left, y = lineTop + font->metrics.ascent - g.top;
            placed.push_back({&g, x, y});
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + g.width);
            bottom = std::max(bottom, y + g.rows);
        }
        penX += g.advance;
    }
    if (placed.empty()) return;
    out->left = left;
    out->top = top;
    out->width = right - left;
    out->height = bottom - top;
    out->coverage.assign(size_t(out->width) * out->height, 0);
    for (const auto& p : placed) {
        for (int y = 0; y < p.glyph->rows; ++y) {
            uint8_t* dst = &out->coverage[size_t(p.y - top + y) * out->width + (p.x - left)];
            const uint8_t* src = &p.glyph->coverage[size_t(y) * p.glyph->width];
            // Neighbouring glyphs may overlap by a pixel: the stronger coverage wins.
            for (int x = 0; x < p.glyph->width; ++x) dst[x] = std::max(dst[x], src[x]);
        }
    }
}

}  // namespace platform::font
