// The drawing facade: every texture, font, shape, region and text a game draws, forwarded to the
// renderer (TheRenderer). Adds a draw offset to shape and region positions (not DrawPoint's, not
// text's), accepts a texture capacity only in GameConfigure, takes module 0 as the program's own
// module, and formats text printf-style into 1024 bytes (cut at 1023 without splitting a
// double-byte character). Main thread.
#pragma once
#include "library/Edition.h"
#include "library/WinTypes.h"

#include <cstdarg>
#include <cstdint>

using ArgbColor = uint32_t;

class ArdekDrawPub {
public:
    static constexpr int kTextBufferSize = 1024;
    static constexpr int kNamedColourCount = 140;

    ArdekDrawPub();
    virtual ~ArdekDrawPub();
    virtual unsigned SetTextureCapacity(unsigned capacity);
#if ARDEK_EDITION != ARDEK_EDITION_FENDRO  // the saucer program's edition lacks it
    virtual int SetBackBufferSize(int width, int height);
#endif
    virtual int ClearTarget(ArgbColor colour);
    virtual int SetDrawOffsetX(int x);
    virtual int SetDrawOffsetY(int y);
    virtual int SetBlendMode(int mode);
    virtual int RenderToTexture(int n);
    virtual int RenderToScreen();
    virtual int LoadTextureFile(int n, const char* path, ArgbColor key, int threaded);
    virtual int CreateBlankTexture(int n, int width, int height, int threaded);
    virtual int LoadTextureResource(int n, HMODULE module, const char* name, ArgbColor key, int threaded);
    virtual int UnloadTexture(int n);
#if ARDEK_EDITION != ARDEK_EDITION_FENDRO  // the saucer program's edition lacks it
    virtual int DrawPoint(int x, int y, ArgbColor colour);
#endif
    virtual int DrawLineSegment(int x1, int y1, int x2, int y2, ArgbColor colour, double width, int antialias);
    virtual int OutlineRectangle(int x, int y, int w, int h, ArgbColor colour, double width, int antialias);
    virtual int OutlineRectangleCentered(int x, int y, int w, int h, ArgbColor colour, double width, int antialias);
    virtual int FillRectangle(int x, int y, int w, int h, ArgbColor colour);
    virtual int FillQuadGradient(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, ArgbColor c0,
                                 ArgbColor c1, ArgbColor c2, ArgbColor c3);
    virtual int FillRectangleGradient(int x, int y, int w, int h, ArgbColor c0, ArgbColor c1, ArgbColor c2,
                                      ArgbColor c3);
    virtual int FillQuad(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, ArgbColor colour);
    virtual int FillRectangleCentered(int x, int y, int w, int h, ArgbColor colour);
    virtual int FillRectangleGradientCentered(int x, int y, int w, int h, ArgbColor c0, ArgbColor c1, ArgbColor c2,
                                              ArgbColor c3);
    virtual int OutlineCircle(int x, int y, int radius, ArgbColor colour, double width, int antialias);
    virtual int OutlineEllipse(int x, int y, int w, int h, ArgbColor colour, double width, int antialias);
    virtual int FillCircle(int x, int y, int radius, ArgbColor colour);
    virtual int FillEllipse(int x, int y, int w, int h, ArgbColor colour);
    virtual int DrawRegion(int n, int x, int y, int srcX, int srcY, int w, int h, int mirror);
    virtual int DrawRegionCentered(int n, int x, int y, int srcX, int srcY, int w, int h, int mirror);
    virtual int DrawRegionScaled(int n, int x, int y, int srcX, int srcY, int w, int h, double scale, int mirror);
    virtual int DrawRegionStretched(int n, int x, int y, int srcX, int srcY, int w, int h, int dw, int dh, int mirror);
    virtual int DrawRegionScaledCentered(int n, int x, int y, int srcX, int srcY, int w, int h, double scale,
                                         int mirror);
    virtual int DrawRegionStretchedCentered(int n, int x, int y, int srcX, int srcY, int w, int h, int dw, int dh,
                                            int mirror);
    virtual int DrawRegionRotated(int n, int x, int y, int srcX, int srcY, int w, int h, double radians, int mirror);
    virtual int DrawRegionRotatedDegrees(int n, int x, int y, int srcX, int srcY, int w, int h, double degrees,
                                         int mirror);
    virtual int DrawRegionScaledRotated(int n, int x, int y, int srcX, int srcY, int w, int h, double scale,
                                        double radians, int mirror);
    virtual int DrawRegionStretchedRotated(int n, int x, int y, int srcX, int srcY, int w, int h, int dw, int dh,
                                           double radians, int mirror);
    virtual int DrawRegionScaledRotatedDegrees(int n, int x, int y, int srcX, int srcY, int w, int h, double scale,
                                               double degrees, int mirror);
    virtual int DrawRegionStretchedRotatedDegrees(int n, int x, int y, int srcX, int srcY, int w, int h, int dw, int dh,
                                                  double degrees, int mirror);
    virtual int DrawRegionToCorners(int n, int srcX, int srcY, int w, int h, int x0, int y0, int x1, int y1, int x2,
                                    int y2, int x3, int y3, int mirror);

    virtual ArgbColor PackColor(int a, int r, int g, int b);
    virtual int SetTextureTint(int n, ArgbColor colour);
    virtual int SetTextureOpacity(int n, int alpha);
    virtual int PushTextureCornerColor(int n, ArgbColor colour);
    virtual int LockTexture(int n, int x, int y, int w, int h);
    virtual int UnlockTexture(int n);
    virtual ArgbColor GetTexturePixel(int n, int x, int y);
    virtual int ReplaceTextureColor(int n, ArgbColor from, ArgbColor to, int x, int y, int w, int h);
    virtual int FindTextureColor(int n, ArgbColor colour, int x, int y, int w, int h);
    virtual int CountTextureColor(int n, ArgbColor colour, int x, int y, int w, int h);
    virtual int GetTextureWidth(int n);
    virtual int GetTextureHeight(int n);
    virtual int SaveScreenshot(const char* path, int format);
    virtual int LoadFontResource(HMODULE module, const char* name);
    virtual int LoadFontFile(const char* path);
    virtual int CreateFontOfSize(int f, int size, ArgbColor colour);
    virtual int CreateFontWithFace(int f, const char* face, int size, ArgbColor colour);
    virtual int CreateStyledFont(int f, const char* face, int size, ArgbColor colour, int weight, int italic);
#if ARDEK_EDITION == ARDEK_EDITION_FENDRO  // the saucer program's edition has the coloured text first
    virtual int DrawTextColored(int f, int x, int y, ArgbColor colour, const char* format, ...)
        __attribute__((format(printf, 6, 7)));
    virtual int DrawText(int f, int x, int y, const char* format, ...) __attribute__((format(printf, 5, 6)));
#else
    virtual int DrawText(int f, int x, int y, const char* format, ...) __attribute__((format(printf, 5, 6)));
    virtual int DrawTextColored(int f, int x, int y, ArgbColor colour, const char* format, ...)
        __attribute__((format(printf, 6, 7)));
#endif

private:
    int offsetX_ = 0;
    int offsetY_ = 0;
    ArgbColor namedColours_[kNamedColourCount];
};

// Formats printf-style into a buffer of ArdekDrawPub::kTextBufferSize bytes, cut at 1023 bytes
// without leaving a lone lead byte of a double-byte character at the end.
void FormatText(char (&buffer)[ArdekDrawPub::kTextBufferSize], const char* format, va_list args);
