#include "tools/assetgen/Lettering.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace assetgen {

namespace {

std::mutex fontMutex;  // FreeType library objects are not shared across threads

std::pair<std::string, int> FindFontFile(const std::string& pattern) {
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!p) throw std::runtime_error("bad font pattern '" + pattern + "'");
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, p, &result);
    FcPatternDestroy(p);
    if (!match) throw std::runtime_error("no installed font matches '" + pattern + "'");
    FcChar8* file = nullptr;
    int index = 0;
    std::string path;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternDestroy(match);
    if (path.empty()) throw std::runtime_error("no installed font matches '" + pattern + "'");
    return {path, index};
}

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

}  // namespace

TextMask RenderText(const std::string& utf8, const TextStyle& style) {
    std::lock_guard<std::mutex> lock(fontMutex);
    auto [path, index] = FindFontFile(style.font);
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType cannot start");
    FT_Face face;
    if (FT_New_Face(lib, path.c_str(), index, &face)) {
        FT_Done_FreeType(lib);
        throw std::runtime_error("cannot open font " + path);
    }
    FT_Set_Pixel_Sizes(face, 0, style.size);
    int ascent = int(std::lround(face->size->metrics.ascender / 64.0));
    int descent = int(std::lround(-face->size->metrics.descender / 64.0));

    struct Placed {
        int x, y, w, h, pitch;
        std::vector<unsigned char> bits;
        bool mono;
    };
    std::vector<Placed> glyphs;
    double pen = 0;
    int minX = 0, maxX = 1;
    FT_UInt previous = 0;
    for (uint32_t cp : DecodeUtf8(utf8)) {
        FT_UInt gi = FT_Get_Char_Index(face, cp);
        if (previous && gi && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, previous, gi, FT_KERNING_DEFAULT, &k);
            pen += k.x / 64.0;
        }
        previous = gi;
        FT_Int32 flags = FT_LOAD_RENDER | (style.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
        if (FT_Load_Glyph(face, gi, flags)) continue;
        FT_GlyphSlot g = face->glyph;
        if (style.mono && g->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) FT_Render_Glyph(g, FT_RENDER_MODE_MONO);
        Placed p;
        p.x = int(std::lround(pen)) + g->bitmap_left;
        p.y = -g->bitmap_top;
        p.w = int(g->bitmap.width);
        p.h = int(g->bitmap.rows);
        p.pitch = g->bitmap.pitch;
        p.mono = g->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
        p.bits.assign(g->bitmap.buffer, g->bitmap.buffer + size_t(std::abs(p.pitch)) * p.h);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x + p.w);
        glyphs.push_back(std::move(p));
        pen += g->advance.x / 64.0 + style.spacing;
    }
    maxX = std::max(maxX, int(std::ceil(pen - style.spacing)));
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    TextMask m;
    m.originX = -minX;
    m.ascent = ascent;
    int top = ascent, bottom = descent;
    for (const Placed& p : glyphs) top = std::max(top, -p.y), bottom = std::max(bottom, p.y + p.h);
    m.baselineY = top;
    m.width = maxX - minX;
    m.height = top + bottom;
    m.coverage.assign(size_t(m.width) * m.height, 0.f);
    for (const Placed& p : glyphs)
        for (int j = 0; j < p.h; ++j)
            for (int i = 0; i < p.w; ++i) {
                const unsigned char* row = p.bits.data() + size_t(j) * std::abs(p.pitch);
                float v = p.mono ? ((row[i >> 3] >> (7 - (i & 7))) & 1 ? 1.f : 0.f) : row[i] / 255.f;
                int mx = p.x + i + m.originX, my = p.y + j + m.baselineY;
                if (mx < 0 || my < 0 || mx >= m.width || my >= m.height) continue;
                float& c = m.coverage[size_t(my) * m.width + mx];
                c = std::min(1.f, c + v);
            }
    return m;
}

void ReleaseFonts() { FcFini(); }

void DrawText(Canvas& canvas, int x, int y, const std::string& utf8, const TextStyle& style) {
    TextMask m = RenderText(utf8, style);
    int advance = m.width - m.originX;
    int left = style.anchor == TextStyle::Center ? x - advance / 2 : style.anchor == TextStyle::Right ? x - advance : x;
    int ox = left - m.originX;            // canvas x of mask column 0
    int oy = y + m.ascent - m.baselineY;  // canvas y of mask row 0
    auto cov = [&](int i, int j) -> float {
        if (i < 0 || j < 0 || i >= m.width || j >= m.height) return 0.f;
        return m.coverage[size_t(j) * m.width + i];
    };
    int pad = std::max(style.outlineWidth, std::max(std::abs(style.shadowX), std::abs(style.shadowY))) + 1;
    if (style.shadow.a) {
        for (int j = -pad; j < m.height + pad; ++j)
            for (int i = -pad; i < m.width + pad; ++i) {
                float c = 0;
                int sx = i - style.shadowX, sy = j - style.shadowY;
                if (style.outline.a) {
                    for (int dj = -style.outlineWidth; dj <= style.outlineWidth; ++dj)
                        for (int di = -style.outlineWidth; di <= style.outlineWidth; ++di)
                            c = std::max(c, cov(sx + di, sy + dj));
                } else {
                    c = cov(sx, sy);
                }
                if (c > 0) canvas.Blend(ox + i, oy + j, style.shadow, c);
            }
    }
    if (style.outline.a) {
        int r = style.outlineWidth;
        for (int j = -pad; j < m.height + pad; ++j)
            for (int i = -pad; i < m.width + pad; ++i) {
                float c = 0;
                for (int dj = -r; dj <= r; ++dj)
                    for (int di = -r; di <= r; ++di)
                        if (di * di + dj * dj <= r * r + r) c = std::max(c, cov(i + di, j + dj));
                if (c > 0) canvas.Blend(ox + i, oy + j, style.outline, c);
            }
    }
    // The fill gradient spans the em box (ascent), so capitals of several lines share one look.
    for (int j = 0; j < m.height; ++j) {
        double t = std::clamp(double(j - (m.baselineY - m.ascent)) / std::max(1, m.ascent), 0.0, 1.0);
        Rgba col = Mix(style.fill, style.fillBottom, t);
        for (int i = 0; i < m.width; ++i) {
            float c = cov(i, j);
            if (c > 0) canvas.Blend(ox + i, oy + j, col, c);
        }
    }
}

}  // namespace assetgen
