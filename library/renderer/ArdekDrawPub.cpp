#include "library/renderer/ArdekDrawPub.h"

#include "library/lifecycle/ArdekLibrary.h"
#include "library/renderer/DirectXDraw9.h"
#include "library/Globals.h"

#include "platform/base/Text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// The named colours the facade carries, in its member order (black, aliceblue, darkcyan, ...,
// mediumslateblue), each opaque. Nothing reads them; they are kept with the object.
constexpr ArgbColor kNamedColours[ArdekDrawPub::kNamedColourCount] = {
    0xFF000000, 0xFFF0F8FF, 0xFF008B8B, 0xFFFFFFE0, 0xFFFF7F50, 0xFF696969, 0xFFE6E6FA, 0xFF008080, 0xFFFAFAD2,
    0xFFFF6347, 0xFF808080, 0xFFB0C4DE, 0xFF2F4F4F, 0xFFFFFACD, 0xFFFF4500, 0xFFA9A9A9, 0xFF778899, 0xFF006400,
    0xFFF5DEB3, 0xFFFF0000, 0xFFC0C0C0, 0xFF708090, 0xFF008000, 0xFFDEB887, 0xFFDC143C, 0xFFD3D3D3, 0xFF4682B4,
    0xFF228B22, 0xFFD2B48C, 0xFFC71585, 0xFFDCDCDC, 0xFF4169E1, 0xFF2E8B57, 0xFFF0E68C, 0xFFFF1493, 0xFFF5F5F5,
    0xFF191970, 0xFF3CB371, 0xFFFFFF00, 0xFFFF69B4, 0xFFFFFFFF, 0xFF000080, 0xFF66CDAA, 0xFFFFD700, 0xFFDB7093,
    0xFFFFFAFA, 0xFF00008B, 0xFF8FBC8F, 0xFFFFA500, 0xFFFFC0CB, 0xFFF8F8FF, 0xFF0000CD, 0xFF7FFFD4, 0xFFF4A460,
    0xFFFFB6C1, 0xFFFFFAF0, 0xFF0000FF, 0xFF98FB98, 0xFFFF8C00, 0xFFD8BFD8, 0xFFFAF0E6, 0xFF1E90FF, 0xFF90EE90,
    0xFFDAA520, 0xFFFF00FF, 0xFFFAEBD7, 0xFF6495ED, 0xFF00FF7F, 0xFFCD853F, 0xFFFF00FF, 0xFFFFEFD5, 0xFF00BFFF,
    0xFF00FA9A, 0xFFB8860B, 0xFFEE82EE, 0xFFFFEBCD, 0xFF87CEFA, 0xFF7CFC00, 0xFFD2691E, 0xFFDDA0DD, 0xFFFFE4C4,
    0xFF87CEEB, 0xFF7FFF00, 0xFFA0522D, 0xFFDA70D6, 0xFFFFE4B5, 0xFFADD8E6, 0xFFADFF2F, 0xFF8B4513, 0xFFBA55D3,
    0xFFFFDEAD, 0xFFB0E0E6, 0xFF00FF00, 0xFF800000, 0xFF9932CC, 0xFFFFDAB9, 0xFFAFEEEE, 0xFF32CD32, 0xFF8B0000,
    0xFF9400D3, 0xFFFFE4E1, 0xFFE0FFFF, 0xFF9ACD32, 0xFFA52A2A, 0xFF8B008B, 0xFFFFF0F5, 0xFF00FFFF, 0xFF556B2F,
    0xFFB22222, 0xFF800080, 0xFFFFF5EE, 0xFF00FFFF, 0xFF6B8E23, 0xFFCD5C5C, 0xFF4B0082, 0xFFFDF5E6, 0xFF40E0D0,
    0xFF808000, 0xFFBC8F8F, 0xFF483D8B, 0xFFFFFFF0, 0xFF48D1CC, 0xFFBDB76B, 0xFFE9967A, 0xFF8A2BE2, 0xFFF0FFF0,
    0xFF00CED1, 0xFFEEE8AA, 0xFFF08080, 0xFF9370DB, 0xFFF5FFFA, 0xFF20B2AA, 0xFFFFF8DC, 0xFFFA8072, 0xFF6A5ACD,
    0xFFF0FFFF, 0xFF5F9EA0, 0xFFF5F5DC, 0xFFFFA07A, 0xFF7B68EE,
};

HMODULE OwnModule(HMODULE module) { return module ? module : TheLibrary->GetInstanceHandle(); }

}  // namespace

void FormatText(char (&buffer)[ArdekDrawPub::kTextBufferSize], const char* format, va_list args) {
    int n = std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
    if (n < 0) {
        buffer[0] = '\0';
        return;
    }
    // vsnprintf cut the text at 1023 bytes; a double-byte character split by the cut is dropped.
    size_t len = std::strlen(buffer);
    size_t keep = platform::base::Cp932CutLength(std::string_view(buffer, len), len);
    buffer[keep] = '\0';
}

ArdekDrawPub::ArdekDrawPub() { std::memcpy(namedColours_, kNamedColours, sizeof namedColours_); }
ArdekDrawPub::~ArdekDrawPub() = default;

unsigned ArdekDrawPub::SetTextureCapacity(unsigned capacity) {
    if (TheLibrary->GetPhase() != kPhaseConfigure) return 0;
    return TheRenderer->SetTextureCapacity(capacity);
}

#if ARDEK_EDITION != ARDEK_EDITION_FENDRO
int ArdekDrawPub::SetBackBufferSize(int width, int height) { return TheRenderer->SetBackBufferSize(width, height); }
#endif
int ArdekDrawPub::ClearTarget(ArgbColor colour) { return TheRenderer->ClearTarget(colour); }

int ArdekDrawPub::SetDrawOffsetX(int x) {
    int old = offsetX_;
    offsetX_ = x;
    return old;
}

int ArdekDrawPub::SetDrawOffsetY(int y) {
    int old = offsetY_;
    offsetY_ = y;
    return old;
}

int ArdekDrawPub::SetBlendMode(int mode) { return TheRenderer->SetBlendMode(mode); }
int ArdekDrawPub::RenderToTexture(int n) { return TheRenderer->RenderToTexture(n); }
int ArdekDrawPub::RenderToScreen() { return TheRenderer->RenderToScreen(); }
int ArdekDrawPub::LoadTextureFile(int n, const char* path, ArgbColor key, int threaded) {
    return TheRenderer->LoadTextureFile(n, path, key, threaded);
}
int ArdekDrawPub::CreateBlankTexture(int n, int width, int height, int threaded) {
    return TheRenderer->CreateBlankTexture(n, width, height, threaded);
}
int ArdekDrawPub::LoadTextureResource(int n, HMODULE module, const char* name, ArgbColor key, int threaded) {
    return TheRenderer->LoadTextureResource(n, OwnModule(module), name, key, threaded);
}
int ArdekDrawPub::UnloadTexture(int n) { return TheRenderer->UnloadTexture(n); }

#if ARDEK_EDITION != ARDEK_EDITION_FENDRO
int ArdekDrawPub::DrawPoint(int x, int y, ArgbColor colour) { return TheRenderer->DrawPoint(x, y, colour); }
#endif

int ArdekDrawPub::DrawLineSegment(int x1, int y1, int x2, int y2, ArgbColor colour, double width, int antialias) {
    return TheRenderer->DrawLineSegment(x1 + offsetX_, y1 + offsetY_, x2 + offsetX_, y2 + offsetY_, colour, width,
                                        antialias);
}
int ArdekDrawPub::OutlineRectangle(int x, int y, int w, int h, ArgbColor colour, double width, int antialias) {
    return TheRenderer->OutlineRectangle(x + offsetX_, y + offsetY_, w, h, colour, width, antialias);
}
int ArdekDrawPub::OutlineRectangleCentered(int x, int y, int w, int h, ArgbColor colour, double width, int antialias) {
    return TheRenderer->OutlineRectangleCentered(x + offsetX_, y + offsetY_, w, h, colour, width, antialias);
}
int ArdekDrawPub::FillRectangle(int x, int y, int w, int h, ArgbColor colour) {
    return TheRenderer->FillRectangle(x + offsetX_, y + offsetY_, w, h, colour);
}
int ArdekDrawPub::FillQuadGradient(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, ArgbColor c0,
                                   ArgbColor c1, ArgbColor c2, ArgbColor c3) {
    return TheRenderer->FillQuadGradient(x0 + offsetX_, y0 + offsetY_, x1 + offsetX_, y1 + offsetY_, x2 + offsetX_,
                                         y2 + offsetY_, x3 + offsetX_, y3 + offsetY_, c0, c1, c2, c3);
}
int ArdekDrawPub::FillRectangleGradient(int x, int y, int w, int h, ArgbColor c0, ArgbColor c1, ArgbColor c2,
                                        ArgbColor c3) {
    return TheRenderer->FillRectangleGradient(x + offsetX_, y + offsetY_, w, h, c0, c1, c2, c3);
}
int ArdekDrawPub::FillQuad(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, ArgbColor colour) {
    return TheRenderer->FillQuad(x0 + offsetX_, y0 + offsetY_, x1 + offsetX_, y1 + offsetY_, x2 + offsetX_,
                                 y2 + offsetY_, x3 + offsetX_, y3 + offsetY_, colour);
}
int ArdekDrawPub::FillRectangleCentered(int x, int y, int w, int h, ArgbColor colour) {
    return TheRenderer->FillRectangleCentered(x + offsetX_, y + offsetY_, w, h, colour);
}
int ArdekDrawPub::FillRectangleGradientCentered(int x, int y, int w, int h, ArgbColor c0, ArgbColor c1, ArgbColor c2,
                                                ArgbColor c3) {
    return TheRenderer->FillRectangleGradientCentered(x + offsetX_, y + offsetY_, w, h, c0, c1, c2, c3);
}
int ArdekDrawPub::OutlineCircle(int x, int y, int radius, ArgbColor colour, double width, int antialias) {
    return TheRenderer->OutlineCircle(x + offsetX_, y + offsetY_, radius, colour, width, antialias);
}
int ArdekDrawPub::OutlineEllipse(int x, int y, int w, int h, ArgbColor colour, double width, int antialias) {
    return TheRenderer->OutlineEllipse(x + offsetX_, y + offsetY_, w, h, colour, width, antialias);
}
int ArdekDrawPub::FillCircle(int x, int y, int radius, ArgbColor colour) {
    return TheRenderer->FillCircle(x + offsetX_, y + offsetY_, radius, colour);
}
int ArdekDrawPub::FillEllipse(int x, int y, int w, int h, ArgbColor colour) {
    return TheRenderer->FillEllipse(x + offsetX_, y + offsetY_, w, h, colour);
}

int ArdekDrawPub::DrawRegion(int n, int x, int y, int srcX, int srcY, int w, int h, int mirror) {
    return TheRenderer->DrawRegion(n, x + offsetX_, y + offsetY_, srcX, srcY, w, h, mirror);
}
int ArdekDrawPub::DrawRegionCentered(int n, int x, int y, int srcX, int srcY, int w, int h, int mirror) {
    return TheRenderer->DrawRegionCentered(n, x + offsetX_, y + offsetY_, srcX, srcY, w, h, mirror);
}
int ArdekDrawPub::DrawRegionScaled(int n, int x, int y, int srcX, int srcY, int w, int h, double scale, int mirror) {
    return TheRenderer->DrawRegionScaled(n, x + offsetX_, y + offsetY_, srcX, srcY, w, h, scale, mirror);
}
int ArdekDrawPub::DrawRegionStretched(int n, int x, int y, int srcX, int srcY, int w, int h, int dw, int dh,
                                      int mirror) {
    return TheRenderer->DrawRegionStretched(n, x + offsetX_, y + offsetY_, srcX, srcY, w, h, dw, dh, mirror);
}
int ArdekDrawPub::DrawRegionScaledCentered(int n, int x, int y, int srcX, int srcY, int w, int h, double scale,
                                           int mirror) {
    return TheRenderer->DrawRegionScaledCentered(n, x + offsetX_, y + offsetY_, srcX, srcY, w, h, scale, mirror);
}
int ArdekDrawPub::DrawRegionStretchedCentered(int n, int x, int y, int srcX, int srcY, int w, int h, int dw, int dh,
                                              int mirror) {
    return TheRenderer->DrawRegionStretchedCentered(n, x + offsetX_, y + offsetY_, srcX, srcY, w, h, dw, dh, mirror);
}
int ArdekDrawPub::DrawRegionRotated(int n, int x, int y, int srcX, int srcY, int w, int h, double radians, int mirror) {
    return TheRenderer->DrawRegionRotated(n, x + offsetX_, y + offsetY_, srcX, srcY, w, h, radians, mirror);
}
int ArdekDrawPub::DrawRegionRotatedDegrees(int n, int x, int y, int srcX, int srcY, int w, int h, double degrees,
                                           int mirror) {
    return TheRenderer->DrawRegionRotatedDegrees(n, x + offsetX_, y + offsetY_, srcX, srcY, w, h, degrees, mirror);
}
int ArdekDrawPub::DrawRegionScaledRotated(int n, int x, int y, int srcX, int srcY, int w, int h, double scale,
                                          double radians, int mirror) {
    return TheRenderer->DrawRegionScaledRotated(n, x + offsetX_, y + offsetY_, srcX, srcY, w, h, scale, radians,
                                                mirror);
}
int ArdekDrawPub::DrawRegionStretchedRotated(int n, int x, int y, int srcX, int srcY, int w, int h, int dw, int dh,
                                             double radians, int mirror) {
    return TheRenderer->DrawRegionStretchedRotated(n, x + offsetX_, y + offsetY_, srcX, srcY, w, h, dw, dh, radians,
                                                   mirror);
}
int ArdekDrawPub::DrawRegionScaledRotatedDegrees(int n, int x, int y, int srcX, int srcY, int w, int h, double scale,
                                                 double degrees, int mirror) {
    return TheRenderer->DrawRegionScaledRotatedDegrees(n, x + offsetX_, y + offsetY_, srcX, srcY, w, h, scale, degrees,
                                                       mirror);
}
int ArdekDrawPub::DrawRegionStretchedRotatedDegrees(int n, int x, int y, int srcX, int srcY, int w, int h, int dw,
                                                    int dh, double degrees, int mirror) {
    return TheRenderer->DrawRegionStretchedRotatedDegrees(n, x + offsetX_, y + offsetY_, srcX, srcY, w, h, dw, dh,
                                                          degrees, mirror);
}
int ArdekDrawPub::DrawRegionToCorners(int n, int srcX, int srcY, int w, int h, int x0, int y0, int x1, int y1, int x2,
                                      int y2, int x3, int y3, int mirror) {
    return TheRenderer->DrawRegionToCorners(n, srcX, srcY, w, h, x0 + offsetX_, y0 + offsetY_, x1 + offsetX_,
                                            y1 + offsetY_, x2 + offsetX_, y2 + offsetY_, x3 + offsetX_, y3 + offsetY_,
                                            mirror);
}

ArgbColor ArdekDrawPub::PackColor(int a, int r, int g, int b) { return TheRenderer->PackColor(a, r, g, b); }
int ArdekDrawPub::SetTextureTint(int n, ArgbColor colour) { return TheRenderer->SetTextureTint(n, colour); }
int ArdekDrawPub::SetTextureOpacity(int n, int alpha) { return TheRenderer->SetTextureOpacity(n, alpha); }
int ArdekDrawPub::PushTextureCornerColor(int n, ArgbColor colour) {
    return TheRenderer->PushTextureCornerColor(n, colour);
}
int ArdekDrawPub::LockTexture(int n, int x, int y, int w, int h) { return TheRenderer->LockTexture(n, x, y, w, h); }
int ArdekDrawPub::UnlockTexture(int n) { return TheRenderer->UnlockTexture(n); }
ArgbColor ArdekDrawPub::GetTexturePixel(int n, int x, int y) { return TheRenderer->GetTexturePixel(n, x, y); }
int ArdekDrawPub::ReplaceTextureColor(int n, ArgbColor from, ArgbColor to, int x, int y, int w, int h) {
    return TheRenderer->ReplaceTextureColor(n, from, to, x, y, w, h);
}
int ArdekDrawPub::FindTextureColor(int n, ArgbColor colour, int x, int y, int w, int h) {
    return TheRenderer->FindTextureColor(n, colour, x, y, w, h);
}
int ArdekDrawPub::CountTextureColor(int n, ArgbColor colour, int x, int y, int w, int h) {
    return TheRenderer->CountTextureColor(n, colour, x, y, w, h);
}
int ArdekDrawPub::GetTextureWidth(int n) { return TheRenderer->GetTextureWidth(n); }
int ArdekDrawPub::GetTextureHeight(int n) { return TheRenderer->GetTextureHeight(n); }
int ArdekDrawPub::SaveScreenshot(const char* path, int format) { return TheRenderer->SaveScreenshot(path, format); }
int ArdekDrawPub::LoadFontResource(HMODULE module, const char* name) {
    return TheRenderer->LoadFontResource(OwnModule(module), name);
}
int ArdekDrawPub::LoadFontFile(const char* path) { return TheRenderer->LoadFontFile(path); }
int ArdekDrawPub::CreateFontOfSize(int f, int size, ArgbColor colour) {
    return TheRenderer->CreateFontOfSize(f, size, colour);
}
int ArdekDrawPub::CreateFontWithFace(int f, const char* face, int size, ArgbColor colour) {
    return TheRenderer->CreateFontWithFace(f, face, size, colour);
}
int ArdekDrawPub::CreateStyledFont(int f, const char* face, int size, ArgbColor colour, int weight, int italic) {
    return TheRenderer->CreateStyledFont(f, face, size, colour, weight, italic);
}

int ArdekDrawPub::DrawText(int f, int x, int y, const char* format, ...) {
    char buffer[kTextBufferSize];
    va_list args;
    va_start(args, format);
    FormatText(buffer, format, args);
    va_end(args);
    return TheRenderer->DrawString(f, x, y, buffer);
}

int ArdekDrawPub::DrawTextColored(int f, int x, int y, ArgbColor colour, const char* format, ...) {
    char buffer[kTextBufferSize];
    va_list args;
    va_start(args, format);
    FormatText(buffer, format, args);
    va_end(args);
    return TheRenderer->DrawStringColored(f, x, y, colour, buffer);
}
