// The font table and text drawing of the renderer.
// Text is rasterized by platform/font into coverage, put into a texture of its own and drawn as one
// quad with alpha blending; the states it changes are put back afterwards, so text blends the same
// whatever blend mode the game chose, and the game's states survive it.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "library/renderer/DirectXDraw9.h"
#include "platform/base/Text.h"
#include "platform/font/Font.h"
#include "platform/resources/Resources.h"

namespace dev = platform::device;

namespace {

const char kDefaultFace[] = "MS ゴシック";  // Shift-JIS, as every literal of the library

constexpr unsigned kShiftJisCharset = 128;
constexpr size_t kFormatBuffer = 1024;

// Makes the entry's font object from its record (the old one released first); none when refused.
void MakeFontObject(FontRecord& r) {
    r.font.reset();
    r.font.reset(platform::font::OpenFont(r.faceName, r.height, static_cast<int>(r.weight), r.italic != 0),
                 platform::font::CloseFont);
}

}  // namespace

namespace {

// The states text drawing sets; each is read first and put back afterwards.
const uint32_t kTextRenderStates[] = {dev::D3DRS_ALPHABLENDENABLE, dev::D3DRS_SRCBLEND, dev::D3DRS_DESTBLEND,
                                      dev::D3DRS_BLENDOP, dev::D3DRS_SEPARATEALPHABLENDENABLE};
const uint32_t kTextStageStates[][2] = {
    {0, dev::D3DTSS_COLOROP},   {0, dev::D3DTSS_COLORARG1}, {0, dev::D3DTSS_COLORARG2}, {0, dev::D3DTSS_ALPHAOP},
    {0, dev::D3DTSS_ALPHAARG1}, {0, dev::D3DTSS_ALPHAARG2}, {1, dev::D3DTSS_COLOROP},   {1, dev::D3DTSS_ALPHAOP}};

// Text into a texture of its own, drawn as one alpha-blended quad, as a font's sprite would draw it.
void DrawFontText(dev::Device& device, platform::font::Font* font, int x, int y, ArgbColor color, const char* text) {
    platform::font::TextBitmap bitmap;
    platform::font::RenderText(font, text, &bitmap);
    std::shared_ptr<dev::DeviceSurface> target;
    if (bitmap.width <= 0 || device.GetRenderTarget(0, &target) != dev::D3D_OK || !target) return;

    // Only the part inside the target is put into the texture: a long text may be far taller or wider.
    const dev::SurfaceDesc desc = target->GetDesc();
    const int64_t originX = int64_t{x} + bitmap.left, originY = int64_t{y} + bitmap.top;
    const int64_t col0 = std::max<int64_t>(0, -originX), row0 = std::max<int64_t>(0, -originY);
    const int64_t col1 = std::min<int64_t>(bitmap.width, int64_t{desc.Width} - originX);
    const int64_t row1 = std::min<int64_t>(bitmap.height, int64_t{desc.Height} - originY);
    if (col0 >= col1 || row0 >= row1) return;
    const int w = static_cast<int>(col1 - col0), h = static_cast<int>(row1 - row0);

    // Coverage becomes the alpha of white texels; the vertex colour tints them and scales the alpha.
    std::shared_ptr<dev::Texture> texture;
    dev::LockedRect locked;
    if (device.CreateTexture(w, h, 1, 0, dev::D3DFMT_A8R8G8B8, dev::D3DPOOL_MANAGED, &texture) != dev::D3D_OK ||
        texture->Level0().LockRect(&locked, nullptr, 0) != dev::D3D_OK)
        return;
    for (int row = 0; row < h; ++row) {
        auto* dst =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch);
        const uint8_t* src = &bitmap.coverage[static_cast<size_t>(row0 + row) * bitmap.width + col0];
        for (int col = 0; col < w; ++col) dst[col] = static_cast<uint32_t>(src[col]) << 24 | 0x00FFFFFFu;
    }
    texture->Level0().UnlockRect();

    uint32_t renderValues[std::size(kTextRenderStates)];
    uint32_t stageValues[std::size(kTextStageStates)];
    for (size_t i = 0; i < std::size(kTextRenderStates); ++i)
        device.GetRenderState(kTextRenderStates[i], &renderValues[i]);
    for (size_t i = 0; i < std::size(kTextStageStates); ++i)
        device.GetTextureStageState(kTextStageStates[i][0], kTextStageStates[i][1], &stageValues[i]);
    const std::shared_ptr<dev::Texture> texture0 = device.GetTexture(0), texture1 = device.GetTexture(1);
    const uint32_t fvf = device.GetFVF();

    // Alpha blending whatever the game's blend mode; the target's alpha blends with the same factors.
    device.SetRenderState(dev::D3DRS_ALPHABLENDENABLE, 1);
    device.SetRenderState(dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA);
    device.SetRenderState(dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCALPHA);
    device.SetRenderState(dev::D3DRS_BLENDOP, dev::D3DBLENDOP_ADD);
    device.SetRenderState(dev::D3DRS_SEPARATEALPHABLENDENABLE, 0);
    device.SetTextureStageState(0, dev::D3DTSS_COLOROP, dev::D3DTOP_MODULATE);
    device.SetTextureStageState(0, dev::D3DTSS_COLORARG1, dev::D3DTA_TEXTURE);
    device.SetTextureStageState(0, dev::D3DTSS_COLORARG2, dev::D3DTA_DIFFUSE);
    device.SetTextureStageState(0, dev::D3DTSS_ALPHAOP, dev::D3DTOP_MODULATE);
    device.SetTextureStageState(0, dev::D3DTSS_ALPHAARG1, dev::D3DTA_TEXTURE);
    device.SetTextureStageState(0, dev::D3DTSS_ALPHAARG2, dev::D3DTA_DIFFUSE);
    device.SetTextureStageState(1, dev::D3DTSS_COLOROP, dev::D3DTOP_DISABLE);
    device.SetTextureStageState(1, dev::D3DTSS_ALPHAOP, dev::D3DTOP_DISABLE);
    device.SetTexture(0, texture);
    device.SetTexture(1, nullptr);
    device.SetFVF(dev::kScreenVertexFormat);

    // The quad covers exactly the texture's pixels: pixel centres lie at whole coordinates.
    const float left = static_cast<float>(originX + col0) - 0.5f, top = static_cast<float>(originY + row0) - 0.5f;
    const float right = left + static_cast<float>(w), bottom = top + static_cast<float>(h);
    const ScreenVertex quad[4] = {
        {left, top, 0, 1, color, 0, 0},
        {right, top, 0, 1, color, 1, 0},
        {left, bottom, 0, 1, color, 0, 1},
        {right, bottom, 0, 1, color, 1, 1},
    };
    device.DrawPrimitiveUP(dev::D3DPT_TRIANGLESTRIP, 2, quad, dev::kScreenVertexStride);

    for (size_t i = 0; i < std::size(kTextRenderStates); ++i)
        device.SetRenderState(kTextRenderStates[i], renderValues[i]);
    for (size_t i = 0; i < std::size(kTextStageStates); ++i)
        device.SetTextureStageState(kTextStageStates[i][0], kTextStageStates[i][1], stageValues[i]);
    device.SetTexture(0, texture0);
    device.SetTexture(1, texture1);
    device.SetFVF(fvf);
}

}  // namespace

FontRecord* DirectXDraw9::FontEntry(FontNumber n) {
    if (!fonts_ || static_cast<unsigned>(n) >= fontCapacity_) return nullptr;
    return &fonts_[static_cast<unsigned>(n)];
}

int DirectXDraw9::ReleaseFontObjects() {
    for (unsigned i = 0; fonts_ && i < fontCapacity_; ++i) fonts_[i].font.reset();
    return 0;
}

int DirectXDraw9::RecreateFontObjects() {
    for (unsigned i = 0; i < fontCapacity_; ++i) RecreateFontObject(static_cast<FontNumber>(i));
    return 0;
}

int DirectXDraw9::CreateDefaultFont() {
    CreateStyledFont(0, kDefaultFace, 10, 0xFFFFFFFFu, 0, 0);
    if (device_) {
        device_->SetSamplerState(0, dev::D3DSAMP_MAGFILTER, dev::D3DTEXF_NONE);
        device_->SetSamplerState(0, dev::D3DSAMP_MINFILTER, dev::D3DTEXF_NONE);
    }
    return 0;
}

int DirectXDraw9::LoadFontResource(HMODULE module, const char* name) {
    platform::resources::Resource r;
    if (!platform::resources::Find("FONTFILE", name, &r)) return 1;
    return platform::font::AddFontMemory(r.data, r.size) ? 0 : 1;
}

int DirectXDraw9::LoadFontFile(const char* path) {
    if (path) platform::font::AddFontFile(platform::base::SystemPathToUtf8(path));
    return 0;
}

int DirectXDraw9::CreateFontOfSize(FontNumber n, int size, ArgbColor color) {
    return CreateStyledFont(n, kDefaultFace, size, color, 0, 0);
}

int DirectXDraw9::CreateFontWithFace(FontNumber n, const char* face, int size, ArgbColor color) {
    return CreateStyledFont(n, face, size, color, 0, 0);
}

int DirectXDraw9::CreateStyledFont(FontNumber n, const char* face, int size, ArgbColor color, int weight, int italic) {
    FontRecord* entry = FontEntry(n);
    if (!entry) return 1;
    FontRecord& r = *entry;
    r.height = size;
    r.width = 0;
    r.weight = static_cast<unsigned>(weight);
    r.mipLevels = 0;
    r.italic = italic != 0;
    r.charSet = kShiftJisCharset;
    r.outputPrecision = 0;
    r.quality = 0;
    r.pitchAndFamily = 0;
    r.color = color;
    // The record holds 63 bytes and the terminating zero; a longer name is cut between characters.
    const std::string_view name = face ? std::string_view(face) : std::string_view();
    const size_t keep = platform::base::Cp932CutLength(name, sizeof r.faceName - 1);
    std::memcpy(r.faceName, name.data(), keep);
    r.faceName[keep] = '\0';
    MakeFontObject(r);
    r.loaded = 1;  // even when no object could be made: drawing with the entry then draws nothing
    return 0;
}

int DirectXDraw9::RecreateFontObject(FontNumber n) {
    FontRecord* r = FontEntry(n);
    if (!r || !r->loaded) return 1;
    MakeFontObject(*r);
    return 0;
}

int DirectXDraw9::FreeFontTable() {
    fonts_.reset();
    return 0;
}

// The entry a drawing uses: n, or 0 for a bad or empty number.
static FontNumber DrawingEntry(DirectXDraw9& renderer, FontNumber n) {
    const FontRecord* r = renderer.FontEntry(n);
    return r && r->loaded ? n : 0;
}

int DirectXDraw9::DrawStringColored(FontNumber n, int x, int y, ArgbColor color, const char* text) {
    const FontNumber used = DrawingEntry(*this, n);
    FontRecord* r = FontEntry(used);
    if (!r) return used;
    // The drawing rectangle reaches 3000 pixels right and down, held to the int range.
    const auto reach = [](int from) { return static_cast<int>(std::min<int64_t>(int64_t{from} + 3000, INT32_MAX)); };
    r->rect = {x, y, reach(x), reach(y)};
    // An entry whose font the platform refused draws nothing (it still counts as loaded).
    if (r->font && text && device_) DrawFontText(*device_, r->font.get(), x, y, color, text);
    return used;
}

int DirectXDraw9::DrawString(FontNumber n, int x, int y, const char* text) {
    const FontNumber used = DrawingEntry(*this, n);
    const FontRecord* r = FontEntry(used);
    return DrawStringColored(used, x, y, r ? r->color : 0, text);
}

namespace {

// printf-style into 1024 bytes, cut at 1023; a cut that splits a double-byte character drops its
// lone lead byte.
void FormatText(char (&buffer)[kFormatBuffer], const char* format, va_list args) {
    buffer[0] = '\0';
    if (!format) return;
    const int needed = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (needed < 0) {
        buffer[0] = '\0';
        return;
    }
    if (static_cast<size_t>(needed) >= sizeof buffer)
        buffer[platform::base::Cp932CutLength(std::string_view(buffer, sizeof buffer - 1), sizeof buffer - 1)] = '\0';
}

}  // namespace

int DirectXDraw9::DrawTextColored(FontNumber n, int x, int y, ArgbColor color, const char* format, ...) {
    char buffer[kFormatBuffer];
    va_list args;
    va_start(args, format);
    FormatText(buffer, format, args);
    va_end(args);
    return DrawStringColored(n, x, y, color, buffer);
}

int DirectXDraw9::DrawText(FontNumber n, int x, int y, const char* format, ...) {
    char buffer[kFormatBuffer];
    va_list args;
    va_start(args, format);
    FormatText(buffer, format, args);
    va_end(args);
    return DrawString(n, x, y, buffer);
}
