// A drawing facade for the game tests that records every call that draws or changes something, one
// line a call: the operation's name, then its arguments in order, integers in decimal, colours as
// eight hex digits, doubles with three decimals (-0 as 0), text as formatted, a module as 0 when
// null. "DrawRegionScaled 4 480 0 0 8 40 8 2.000 0" is a label drawn at scale 2. A test compares a
// frame's lines with a table. Queries (pixels, sizes, colour counts) and PackColor are answered, not
// recorded. With `forward` set every call also goes on to the real facade (and queries are answered
// by it). Header only, so each game's tests build it against their own edition of the library; the
// operations an edition lacks are left out as in the facade.
#pragma once
#include <cstdarg>
#include <string>
#include <vector>

#include "library/Ardek.h"
#include "tests/support/CallLog.h"
#include "tests/support/Format.h"

namespace game_test {

class RecordingDraw : public ArdekDrawPub, public CallLog {
public:
    bool forward = false;

    // The texts drawn by DrawText and DrawTextColored, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const std::string& s : log) {
            const int skip = s.compare(0, 9, "DrawText ") == 0 ? 4 : s.compare(0, 16, "DrawTextColored ") == 0 ? 5 : 0;
            size_t at = 0;
            for (int i = 0; i < skip && at != std::string::npos; ++i) at = s.find(' ', at + 1);
            if (skip && at != std::string::npos) out.push_back(s.substr(at + 1));
        }
        return out;
    }

    unsigned SetTextureCapacity(unsigned capacity) override {
        Put("SetTextureCapacity %u", capacity);
        return forward ? ArdekDrawPub::SetTextureCapacity(capacity) : capacity;
    }
#if ARDEK_EDITION != ARDEK_EDITION_FENDRO
    int SetBackBufferSize(int w, int h) override {
        Put("SetBackBufferSize %d %d", w, h);
        return forward ? ArdekDrawPub::SetBackBufferSize(w, h) : 0;
    }
#endif
    int ClearTarget(ArgbColor c) override {
        Put("ClearTarget %08X", c);
        return forward ? ArdekDrawPub::ClearTarget(c) : 0;
    }
    int SetDrawOffsetX(int x) override {
        Put("SetDrawOffsetX %d", x);
        return forward ? ArdekDrawPub::SetDrawOffsetX(x) : 0;
    }
    int SetDrawOffsetY(int y) override {
        Put("SetDrawOffsetY %d", y);
        return forward ? ArdekDrawPub::SetDrawOffsetY(y) : 0;
    }
    int SetBlendMode(int mode) override {
        Put("SetBlendMode %d", mode);
        return forward ? ArdekDrawPub::SetBlendMode(mode) : 0;
    }
    int RenderToTexture(int n) override {
        Put("RenderToTexture %d", n);
        return forward ? ArdekDrawPub::RenderToTexture(n) : 0;
    }
    int RenderToScreen() override {
        Put("RenderToScreen");
        return forward ? ArdekDrawPub::RenderToScreen() : 0;
    }
    int LoadTextureFile(int n, const char* path, ArgbColor key, int threaded) override {
        Put("LoadTextureFile %d %s %08X %d", n, path, key, threaded);
        return forward ? ArdekDrawPub::LoadTextureFile(n, path, key, threaded) : 0;
    }
    int CreateBlankTexture(int n, int w, int h, int threaded) override {
        Put("CreateBlankTexture %d %d %d %d", n, w, h, threaded);
        return forward ? ArdekDrawPub::CreateBlankTexture(n, w, h, threaded) : 0;
    }
    int LoadTextureResource(int n, HMODULE module, const char* name, ArgbColor key, int threaded) override {
        Put("LoadTextureResource %d %s %s %08X %d", n, Module(module), name, key, threaded);
        return forward ? ArdekDrawPub::LoadTextureResource(n, module, name, key, threaded) : 0;
    }
    int UnloadTexture(int n) override {
        Put("UnloadTexture %d", n);
        return forward ? ArdekDrawPub::UnloadTexture(n) : 0;
    }
#if ARDEK_EDITION != ARDEK_EDITION_FENDRO
    int DrawPoint(int x, int y, ArgbColor c) override {
        Put("DrawPoint %d %d %08X", x, y, c);
        return forward ? ArdekDrawPub::DrawPoint(x, y, c) : 0;
    }
#endif
    int DrawLineSegment(int x1, int y1, int x2, int y2, ArgbColor c, double width, int aa) override {
        Put("DrawLineSegment %d %d %d %d %08X %.3f %d", x1, y1, x2, y2, c, Tidy(width), aa);
        return forward ? ArdekDrawPub::DrawLineSegment(x1, y1, x2, y2, c, width, aa) : 0;
    }
    int OutlineRectangle(int x, int y, int w, int h, ArgbColor c, double width, int aa) override {
        Put("OutlineRectangle %d %d %d %d %08X %.3f %d", x, y, w, h, c, Tidy(width), aa);
        return forward ? ArdekDrawPub::OutlineRectangle(x, y, w, h, c, width, aa) : 0;
    }
    int OutlineRectangleCentered(int x, int y, int w, int h, ArgbColor c, double width, int aa) override {
        Put("OutlineRectangleCentered %d %d %d %d %08X %.3f %d", x, y, w, h, c, Tidy(width), aa);
        return forward ? ArdekDrawPub::OutlineRectangleCentered(x, y, w, h, c, width, aa) : 0;
    }
    int FillRectangle(int x, int y, int w, int h, ArgbColor c) override {
        Put("FillRectangle %d %d %d %d %08X", x, y, w, h, c);
        return forward ? ArdekDrawPub::FillRectangle(x, y, w, h, c) : 0;
    }
    int FillQuadGradient(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, ArgbColor c0, ArgbColor c1,
                         ArgbColor c2, ArgbColor c3) override {
        Put("FillQuadGradient %d %d %d %d %d %d %d %d %08X %08X %08X %08X", x0, y0, x1, y1, x2, y2, x3, y3, c0, c1, c2,
            c3);
        return forward ? ArdekDrawPub::FillQuadGradient(x0, y0, x1, y1, x2, y2, x3, y3, c0, c1, c2, c3) : 0;
    }
    int FillRectangleGradient(int x, int y, int w, int h, ArgbColor c0, ArgbColor c1, ArgbColor c2,
                              ArgbColor c3) override {
        Put("FillRectangleGradient %d %d %d %d %08X %08X %08X %08X", x, y, w, h, c0, c1, c2, c3);
        return forward ? ArdekDrawPub::FillRectangleGradient(x, y, w, h, c0, c1, c2, c3) : 0;
    }
    int FillQuad(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, ArgbColor c) override {
        Put("FillQuad %d %d %d %d %d %d %d %d %08X", x0, y0, x1, y1, x2, y2, x3, y3, c);
        return forward ? ArdekDrawPub::FillQuad(x0, y0, x1, y1, x2, y2, x3, y3, c) : 0;
    }
    int FillRectangleCentered(int x, int y, int w, int h, ArgbColor c) override {
        Put("FillRectangleCentered %d %d %d %d %08X", x, y, w, h, c);
        return forward ? ArdekDrawPub::FillRectangleCentered(x, y, w, h, c) : 0;
    }
    int FillRectangleGradientCentered(int x, int y, int w, int h, ArgbColor c0, ArgbColor c1, ArgbColor c2,
                                      ArgbColor c3) override {
        Put("FillRectangleGradientCentered %d %d %d %d %08X %08X %08X %08X", x, y, w, h, c0, c1, c2, c3);
        return forward ? ArdekDrawPub::FillRectangleGradientCentered(x, y, w, h, c0, c1, c2, c3) : 0;
    }
    int OutlineCircle(int x, int y, int radius, ArgbColor c, double width, int aa) override {
        Put("OutlineCircle %d %d %d %08X %.3f %d", x, y, radius, c, Tidy(width), aa);
        return forward ? ArdekDrawPub::OutlineCircle(x, y, radius, c, width, aa) : 0;
    }
    int OutlineEllipse(int x, int y, int w, int h, ArgbColor c, double width, int aa) override {
        Put("OutlineEllipse %d %d %d %d %08X %.3f %d", x, y, w, h, c, Tidy(width), aa);
        return forward ? ArdekDrawPub::OutlineEllipse(x, y, w, h, c, width, aa) : 0;
    }
    int FillCircle(int x, int y, int radius, ArgbColor c) override {
        Put("FillCircle %d %d %d %08X", x, y, radius, c);
        return forward ? ArdekDrawPub::FillCircle(x, y, radius, c) : 0;
    }
    int FillEllipse(int x, int y, int w, int h, ArgbColor c) override {
        Put("FillEllipse %d %d %d %d %08X", x, y, w, h, c);
        return forward ? ArdekDrawPub::FillEllipse(x, y, w, h, c) : 0;
    }
    int DrawRegion(int n, int x, int y, int sx, int sy, int w, int h, int m) override {
        Put("DrawRegion %d %d %d %d %d %d %d %d", n, x, y, sx, sy, w, h, m);
        return forward ? ArdekDrawPub::DrawRegion(n, x, y, sx, sy, w, h, m) : 0;
    }
    int DrawRegionCentered(int n, int x, int y, int sx, int sy, int w, int h, int m) override {
        Put("DrawRegionCentered %d %d %d %d %d %d %d %d", n, x, y, sx, sy, w, h, m);
        return forward ? ArdekDrawPub::DrawRegionCentered(n, x, y, sx, sy, w, h, m) : 0;
    }
    int DrawRegionScaled(int n, int x, int y, int sx, int sy, int w, int h, double s, int m) override {
        Put("DrawRegionScaled %d %d %d %d %d %d %d %.3f %d", n, x, y, sx, sy, w, h, Tidy(s), m);
        return forward ? ArdekDrawPub::DrawRegionScaled(n, x, y, sx, sy, w, h, s, m) : 0;
    }
    int DrawRegionStretched(int n, int x, int y, int sx, int sy, int w, int h, int dw, int dh, int m) override {
        Put("DrawRegionStretched %d %d %d %d %d %d %d %d %d %d", n, x, y, sx, sy, w, h, dw, dh, m);
        return forward ? ArdekDrawPub::DrawRegionStretched(n, x, y, sx, sy, w, h, dw, dh, m) : 0;
    }
    int DrawRegionScaledCentered(int n, int x, int y, int sx, int sy, int w, int h, double s, int m) override {
        Put("DrawRegionScaledCentered %d %d %d %d %d %d %d %.3f %d", n, x, y, sx, sy, w, h, Tidy(s), m);
        return forward ? ArdekDrawPub::DrawRegionScaledCentered(n, x, y, sx, sy, w, h, s, m) : 0;
    }
    int DrawRegionStretchedCentered(int n, int x, int y, int sx, int sy, int w, int h, int dw, int dh, int m) override {
        Put("DrawRegionStretchedCentered %d %d %d %d %d %d %d %d %d %d", n, x, y, sx, sy, w, h, dw, dh, m);
        return forward ? ArdekDrawPub::DrawRegionStretchedCentered(n, x, y, sx, sy, w, h, dw, dh, m) : 0;
    }
    int DrawRegionRotated(int n, int x, int y, int sx, int sy, int w, int h, double a, int m) override {
        Put("DrawRegionRotated %d %d %d %d %d %d %d %.3f %d", n, x, y, sx, sy, w, h, Tidy(a), m);
        return forward ? ArdekDrawPub::DrawRegionRotated(n, x, y, sx, sy, w, h, a, m) : 0;
    }
    int DrawRegionRotatedDegrees(int n, int x, int y, int sx, int sy, int w, int h, double a, int m) override {
        Put("DrawRegionRotatedDegrees %d %d %d %d %d %d %d %.3f %d", n, x, y, sx, sy, w, h, Tidy(a), m);
        return forward ? ArdekDrawPub::DrawRegionRotatedDegrees(n, x, y, sx, sy, w, h, a, m) : 0;
    }
    int DrawRegionScaledRotated(int n, int x, int y, int sx, int sy, int w, int h, double s, double a, int m) override {
        Put("DrawRegionScaledRotated %d %d %d %d %d %d %d %.3f %.3f %d", n, x, y, sx, sy, w, h, Tidy(s), Tidy(a), m);
        return forward ? ArdekDrawPub::DrawRegionScaledRotated(n, x, y, sx, sy, w, h, s, a, m) : 0;
    }
    int DrawRegionStretchedRotated(int n, int x, int y, int sx, int sy, int w, int h, int dw, int dh, double a,
                                   int m) override {
        Put("DrawRegionStretchedRotated %d %d %d %d %d %d %d %d %d %.3f %d", n, x, y, sx, sy, w, h, dw, dh, Tidy(a), m);
        return forward ? ArdekDrawPub::DrawRegionStretchedRotated(n, x, y, sx, sy, w, h, dw, dh, a, m) : 0;
    }
    int DrawRegionScaledRotatedDegrees(int n, int x, int y, int sx, int sy, int w, int h, double s, double a,
                                       int m) override {
        Put("DrawRegionScaledRotatedDegrees %d %d %d %d %d %d %d %.3f %.3f %d", n, x, y, sx, sy, w, h, Tidy(s), Tidy(a),
            m);
        return forward ? ArdekDrawPub::DrawRegionScaledRotatedDegrees(n, x, y, sx, sy, w, h, s, a, m) : 0;
    }
    int DrawRegionStretchedRotatedDegrees(int n, int x, int y, int sx, int sy, int w, int h, int dw, int dh, double a,
                                          int m) override {
        Put("DrawRegionStretchedRotatedDegrees %d %d %d %d %d %d %d %d %d %.3f %d", n, x, y, sx, sy, w, h, dw, dh,
            Tidy(a), m);
        return forward ? ArdekDrawPub::DrawRegionStretchedRotatedDegrees(n, x, y, sx, sy, w, h, dw, dh, a, m) : 0;
    }
    int DrawRegionToCorners(int n, int sx, int sy, int w, int h, int x0, int y0, int x1, int y1, int x2, int y2, int x3,
                            int y3, int m) override {
        Put("DrawRegionToCorners %d %d %d %d %d %d %d %d %d %d %d %d %d %d", n, sx, sy, w, h, x0, y0, x1, y1, x2, y2,
            x3, y3, m);
        return forward ? ArdekDrawPub::DrawRegionToCorners(n, sx, sy, w, h, x0, y0, x1, y1, x2, y2, x3, y3, m) : 0;
    }

    ArgbColor PackColor(int a, int r, int g, int b) override {
        return (static_cast<ArgbColor>(a) & 0xFF) << 24 | (static_cast<ArgbColor>(r) & 0xFF) << 16 |
               (static_cast<ArgbColor>(g) & 0xFF) << 8 | (static_cast<ArgbColor>(b) & 0xFF);
    }
    int SetTextureTint(int n, ArgbColor c) override {
        Put("SetTextureTint %d %08X", n, c);
        return forward ? ArdekDrawPub::SetTextureTint(n, c) : 0;
    }
    int SetTextureOpacity(int n, int alpha) override {
        Put("SetTextureOpacity %d %d", n, alpha);
        return forward ? ArdekDrawPub::SetTextureOpacity(n, alpha) : 0;
    }
    int PushTextureCornerColor(int n, ArgbColor c) override {
        Put("PushTextureCornerColor %d %08X", n, c);
        return forward ? ArdekDrawPub::PushTextureCornerColor(n, c) : 0;
    }
    int LockTexture(int n, int x, int y, int w, int h) override {
        Put("LockTexture %d %d %d %d %d", n, x, y, w, h);
        return forward ? ArdekDrawPub::LockTexture(n, x, y, w, h) : 0;
    }
    int UnlockTexture(int n) override {
        Put("UnlockTexture %d", n);
        return forward ? ArdekDrawPub::UnlockTexture(n) : 0;
    }
    ArgbColor GetTexturePixel(int n, int x, int y) override {
        return forward ? ArdekDrawPub::GetTexturePixel(n, x, y) : 0;
    }
    int ReplaceTextureColor(int n, ArgbColor from, ArgbColor to, int x, int y, int w, int h) override {
        Put("ReplaceTextureColor %d %08X %08X %d %d %d %d", n, from, to, x, y, w, h);
        return forward ? ArdekDrawPub::ReplaceTextureColor(n, from, to, x, y, w, h) : 0;
    }
    int FindTextureColor(int n, ArgbColor c, int x, int y, int w, int h) override {
        return forward ? ArdekDrawPub::FindTextureColor(n, c, x, y, w, h) : 0;
    }
    int CountTextureColor(int n, ArgbColor c, int x, int y, int w, int h) override {
        return forward ? ArdekDrawPub::CountTextureColor(n, c, x, y, w, h) : 0;
    }
    int GetTextureWidth(int n) override { return forward ? ArdekDrawPub::GetTextureWidth(n) : 0; }
    int GetTextureHeight(int n) override { return forward ? ArdekDrawPub::GetTextureHeight(n) : 0; }
    int SaveScreenshot(const char* path, int format) override {
        Put("SaveScreenshot %s %d", path, format);
        return forward ? ArdekDrawPub::SaveScreenshot(path, format) : 0;
    }
    int LoadFontResource(HMODULE module, const char* name) override {
        Put("LoadFontResource %s %s", Module(module), name);
        return forward ? ArdekDrawPub::LoadFontResource(module, name) : 0;
    }
    int LoadFontFile(const char* path) override {
        Put("LoadFontFile %s", path);
        return forward ? ArdekDrawPub::LoadFontFile(path) : 0;
    }
    int CreateFontOfSize(int f, int size, ArgbColor c) override {
        Put("CreateFontOfSize %d %d %08X", f, size, c);
        return forward ? ArdekDrawPub::CreateFontOfSize(f, size, c) : 0;
    }
    int CreateFontWithFace(int f, const char* face, int size, ArgbColor c) override {
        Put("CreateFontWithFace %d %s %d %08X", f, face, size, c);
        return forward ? ArdekDrawPub::CreateFontWithFace(f, face, size, c) : 0;
    }
    int CreateStyledFont(int f, const char* face, int size, ArgbColor c, int weight, int italic) override {
        Put("CreateStyledFont %d %s %d %08X %d %d", f, face, size, c, weight, italic);
        return forward ? ArdekDrawPub::CreateStyledFont(f, face, size, c, weight, italic) : 0;
    }
    int DrawText(int f, int x, int y, const char* format, ...) override __attribute__((format(printf, 5, 6))) {
        va_list ap;
        va_start(ap, format);
        const std::string text = FormatList(format, ap);
        va_end(ap);
        Put("DrawText %d %d %d %s", f, x, y, text.c_str());
        return forward ? ArdekDrawPub::DrawText(f, x, y, "%s", text.c_str()) : 0;
    }
    int DrawTextColored(int f, int x, int y, ArgbColor c, const char* format, ...) override
        __attribute__((format(printf, 6, 7))) {
        va_list ap;
        va_start(ap, format);
        const std::string text = FormatList(format, ap);
        va_end(ap);
        Put("DrawTextColored %d %d %d %08X %s", f, x, y, c, text.c_str());
        return forward ? ArdekDrawPub::DrawTextColored(f, x, y, c, "%s", text.c_str()) : 0;
    }

private:
    static double Tidy(double v) { return v + 0.0; }  // -0.0 prints as 0.000
    static const char* Module(HMODULE m) { return m ? "module" : "0"; }
};

}  // namespace game_test
