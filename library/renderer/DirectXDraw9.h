// The renderer: the one object that draws, on platform/device (the Direct3D-9-like device on the
// software rasterizer). Made by the ArdekLibrary constructor (TheRenderer), driven by the run loop,
// reached by games through the drawing facade. Main thread, except the texture jobs of threaded
// loads and GetClearCount, which a worker may poll.
// Implementation by concern: DirectXDraw9.cpp (object, settings), DirectXDraw9Device.cpp (device,
// resources, recovery), DirectXDraw9States.cpp (render states, blend modes, targets),
// DirectXDraw9Textures.cpp (texture table and loading), DirectXDraw9Colors.cpp (colours, pixels,
// screenshots), DirectXDraw9Fonts.cpp (fonts and text), DirectXDraw9Shapes.cpp,
// DirectXDraw9Regions.cpp, DirectXDraw9Polygons.cpp.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "library/Edition.h"
#include "library/WinTypes.h"
#include "platform/device/Device.h"
#include "platform/device/Line.h"

using ArgbColor = uint32_t;
using TextureNumber = int;
using FontNumber = int;
using ScreenshotFormat = int;  // 0 BMP, 1 JPG, 2 TGA, 3 PNG, 4 DDS, 5 PPM, 6 DIB; any other BMP

namespace platform::font {
struct Font;
}

// The renderer's pre-transformed vertex: vertex format 0x144, stride 28 bytes.
struct ScreenVertex {
    float x = 0, y = 0;  // pixels of the render target, with the pixel-centre offset where applied
    float z = 0.5f;
    float rhw = 1.0f;
    ArgbColor color = 0;
    float u = 0, v = 0;
};
static_assert(sizeof(ScreenVertex) == 28);

// One entry of the texture table. Empty: no texture, loaded 0. Readers test `loaded` (acquire)
// before anything else; a texture job stores it last (release).
struct TextureRecord {
    std::shared_ptr<platform::device::Texture> texture;
    std::shared_ptr<platform::device::DeviceSurface> level0;
    std::shared_ptr<platform::device::DeviceSurface> systemCopy;
    std::shared_ptr<platform::device::DeviceSurface> depth;  // always none: there is no depth buffer
    std::atomic<int> loaded{0};
    int locked = 0;
    int lockedPitch = 0;
    void* lockedBits = nullptr;
    RECT lockRect{};
    int fromResource = 0;
    bool hasSource = false;  // source: the image file's path or the resource's name
    std::string source;
    HMODULE module = nullptr;
    unsigned width = 0, height = 0;
    unsigned mipLevels = 0;
    unsigned usage = 0;
    unsigned format = 0;
    unsigned pool = 0;
    unsigned filter = 0;
    unsigned mipFilter = 0;
    ArgbColor colorKey = 0;
    ArgbColor corners[4] = {};  // top-left, top-right, bottom-left, bottom-right
    // System-memory backup of a render-target texture: plain memory, so it outlives any device.
    std::unique_ptr<platform::raster::Surface> backup;
    int changed = 0;
    // 1 while a texture job works on the entry (the job clears it last).
    std::atomic<int> jobRunning{0};

    // Drops the locked copy with its changes and the level-0 reference; the entry is unlocked after,
    // so nothing reads through the freed copy.
    void DropLockedCopy() {
        level0.reset();
        systemCopy.reset();
        locked = 0;
        lockedBits = nullptr;
        changed = 0;
    }
};

// One entry of the font table. The font object and drawing belong to the fonts file.
struct FontRecord {
    unsigned char loaded = 0;
    int height = 0;
    unsigned width = 0;
    unsigned weight = 0;
    unsigned mipLevels = 0;
    unsigned char italic = 0;
    unsigned charSet = 128;
    unsigned outputPrecision = 0;
    unsigned quality = 0;
    unsigned pitchAndFamily = 0;
    char faceName[64] = {};
    std::shared_ptr<platform::font::Font> font;  // the font object; none while released or refused
    RECT rect{};
    ArgbColor color = 0;
};

// One entry of the polygon table (capacity + 1 entries; the last one's storage kind is list).
struct PolygonRecord {
    unsigned vertexSlots = 0;
    unsigned filled = 0;
    int storage = 0;  // 0 none, 1 array, 2 list
    void* vertices = nullptr;
    int primitiveType = 0;
    TextureNumber texture = 0;
};

class DirectXDraw9 {
public:
    // --- Object and device (DirectXDraw9.cpp, DirectXDraw9Device.cpp) ---
    // The table capacities the library object starts the renderer with (ArdekLibrary constructor).
    static constexpr unsigned kDefaultTextures = 256;
    static constexpr unsigned kDefaultPolygons = 1023;
    static constexpr unsigned kDefaultFonts = 256;

    virtual int Initialize(HWND window, unsigned textureCapacity, unsigned polygonCapacity, unsigned fontCapacity);
    virtual ~DirectXDraw9();
    virtual int SetWindowHandle(HWND window);
    virtual HWND GetWindowHandle();
    virtual int SetFullScreenMode(int flag);
    virtual int SetVerticalSync(int flag);
    virtual unsigned SetTextureCapacity(unsigned n);
    virtual unsigned GetTextureCapacity();
    virtual int GetTextureState(TextureNumber n);
    virtual int SetPolygonCapacity(unsigned n);
    // Stores the requested size (0 x 0: the client area) and resets a device that exists. 1, with the
    // previous size kept, for a side below 0 or above the device's largest surface (16384), or a size
    // the device could not be made at.
    virtual int SetBackBufferSize(int width, int height);
    virtual int GetBackBufferWidth(int actual);
    virtual int GetBackBufferHeight(int actual);
    virtual int CreateDevice(int create);
    virtual int ReleaseDevice();
    virtual int CreateResources();
    virtual int ReleaseResources();
    virtual int SetTargetBackup(int flag);
    virtual int BackupTargetTexture(TextureNumber n, int force);
    virtual int OnLostDevice();
    virtual int OnResetDevice();
    virtual int ResetDevice(int force);
    // The present parameters CreateDevice builds: a pure function of the window or full-screen
    // choice, the vertical-sync flag and the requested size. In full screen with no requested
    // width the size is 640 x 480 (the requested size itself is left as it is).
    static platform::device::PresentParameters BuildPresentParameters(int fullScreen, int verticalSync,
                                                                      int requestedWidth, int requestedHeight);

    // --- Render states, blend modes, targets (DirectXDraw9States.cpp) ---
    virtual int SetValueMapping(int mode);
    virtual int MapValueToZero(int x);
    virtual int MapValueUnchanged(int x);
    virtual int ClearTarget(ArgbColor colour);
    virtual int GetClearCount();
    virtual int InitializeRenderStates();
    virtual int SetBlendMode(int mode);
    virtual int RenderToTexture(TextureNumber n);
    virtual int RenderToScreen();

    // --- Texture table (DirectXDraw9Textures.cpp) ---
    virtual int CreateBlankTexture(TextureNumber n, int width, int height, int threaded);
    virtual int LoadTextureResource(TextureNumber n, HMODULE module, const char* name, ArgbColor key, int threaded);
    virtual int LoadTextureFile(TextureNumber n, const char* path, ArgbColor key, int threaded);
    virtual int UnloadAllTextures();
    virtual int UnloadTexture(TextureNumber n);
    virtual int NextPowerOfTwo(int n);
    // The texture table's entry n (null without a table or for a bad number); for the renderer's
    // other files and tests.
    TextureRecord* TextureEntry(TextureNumber n);
    // The result of the device call last made where the renderer keeps it (a texture binding).
    int32_t LastDeviceResult() const { return lastResult_; }

    // --- Shapes (DirectXDraw9Shapes.cpp) ---
    virtual int DrawPoint(int x, int y, ArgbColor colour);
    virtual int DrawLineSegment(int x1, int y1, int x2, int y2, ArgbColor colour, double width, int antialias);
    virtual int OutlineRectangle(int x, int y, int w, int h, ArgbColor colour, double width, int antialias);
    virtual int OutlineRectangleCentered(int x, int y, int w, int h, ArgbColor colour, double width, int antialias);
    virtual int FillQuadGradient(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, ArgbColor c0,
                                 ArgbColor c1, ArgbColor c2, ArgbColor c3);
    virtual int FillQuad(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, ArgbColor colour);
    virtual int FillRectangleGradient(int x, int y, int w, int h, ArgbColor c0, ArgbColor c1, ArgbColor c2,
                                      ArgbColor c3);
    virtual int FillRectangle(int x, int y, int w, int h, ArgbColor colour);
    virtual int FillRectangleGradientCentered(int x, int y, int w, int h, ArgbColor c0, ArgbColor c1, ArgbColor c2,
                                              ArgbColor c3);
    virtual int FillRectangleCentered(int x, int y, int w, int h, ArgbColor colour);
    virtual int OutlineCircle(int x, int y, int radius, ArgbColor colour, double width, int antialias);
    virtual int FillCircle(int x, int y, int radius, ArgbColor colour);
    virtual int OutlineEllipse(int x, int y, int w, int h, ArgbColor colour, double width, int antialias);
    virtual int FillEllipse(int x, int y, int w, int h, ArgbColor colour);

    // --- Texture regions (DirectXDraw9Regions.cpp) ---
    virtual int DrawRegion(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, int mirror);
    virtual int DrawRegionCentered(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, int mirror);
    virtual int DrawRegionStretched(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, int dw, int dh,
                                    int mirror);
    virtual int DrawRegionScaled(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, double scale,
                                 int mirror);
    virtual int DrawRegionStretchedCentered(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, int dw,
                                            int dh, int mirror);
    virtual int DrawRegionScaledCentered(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, double scale,
                                         int mirror);
    virtual int DrawRegionRotated(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, double radians,
                                  int mirror);
    virtual int DrawRegionRotatedDegrees(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h,
                                         double degrees, int mirror);
    virtual int DrawRegionStretchedRotated(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, int dw,
                                           int dh, double radians, int mirror);
    virtual int DrawRegionScaledRotated(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, double scale,
                                        double radians, int mirror);
    virtual int DrawRegionStretchedRotatedDegrees(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h,
                                                  int dw, int dh, double degrees, int mirror);
    virtual int DrawRegionScaledRotatedDegrees(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h,
                                               double scale, double degrees, int mirror);
    virtual int DrawRegionToCorners(TextureNumber n, int srcX, int srcY, int w, int h, int x0, int y0, int x1, int y1,
                                    int x2, int y2, int x3, int y3, int mirror);
    virtual int DrawRegionToCornersWithDepth(TextureNumber n, int srcX, int srcY, int w, int h, double x0, double y0,
                                             double z0, double x1, double y1, double z1, double x2, double y2,
                                             double z2, double x3, double y3, double z3, int mirror);
    virtual int DrawRegionToCornersFractional(TextureNumber n, int srcX, int srcY, int w, int h, double x0, double y0,
                                              double x1, double y1, double x2, double y2, double x3, double y3,
                                              int mirror);

    // --- Polygons (DirectXDraw9Polygons.cpp) ---
    // Numbers above the capacity are refused by the whole-polygon operations (1, or 0 vertices) and
    // taken as the last record by the vertex, move, scale and positioned-draw operations.
    virtual int CreatePolygonArray(unsigned number, unsigned vertexSlots, int primitiveType);
    virtual int CreatePolygonList(unsigned number, int primitiveType);
    virtual int CreateRegularPolygon(unsigned number, double cx, double cy, int sides, double radius, double start,
                                     ArgbColor colour);
    virtual int DeletePolygon(unsigned number);
    virtual int SetPolygonTexture(unsigned number, TextureNumber n);
    virtual int SetPolygonTextureCoordinates(unsigned number, unsigned vertex, int u, int v);
    virtual int AddPolygonVertex(unsigned number, double x, double y, ArgbColor colour);
    virtual ScreenVertex* GetPolygonVertex(unsigned number, unsigned vertex);
    virtual unsigned GetPolygonVertexCount(unsigned number);
    virtual int SetPolygonVertex(unsigned number, unsigned vertex, double x, double y, ArgbColor colour, double u,
                                 double v, unsigned mask);
    virtual int MovePolygon(unsigned number, double dx, double dy);
    virtual int ScalePolygon(unsigned number, double factor, unsigned pivot);
    virtual int DrawPolygon(unsigned number);
    virtual int DrawPolygonAt(unsigned number, int x, int y);
    virtual int DrawPolygonRange(unsigned number, int x, int y, unsigned first, unsigned end);
    virtual int DrawPolygonAnchored(unsigned number, int x, int y, unsigned anchor, unsigned first, unsigned end);
    virtual int DrawPolygonScaled(unsigned number, int x, int y, double factor);
    virtual int DrawPolygonScaledAnchored(unsigned number, int x, int y, double factor, unsigned first, unsigned end);
    virtual int DrawPolygonScaledRange(unsigned number, int x, int y, double factor, unsigned anchor, unsigned first,
                                       unsigned end);
    virtual int DrawRegularPolygon(double cx, double cy, int sides, double radius, double start, ArgbColor colour);
    virtual int DrawPartialRegularPolygon(double cx, double cy, int sides, int sectors, double radius, double start,
                                          ArgbColor colour);
#if ARDEK_EDITION == ARDEK_EDITION_FENDRO
    // The draws of the saucer program's edition (DirectXDraw9Polygons.cpp), in place of the positioned
    // draws above. The range and whole draws refuse a number above the capacity (1), the others take
    // it as the last record; each needs the polygon to exist and its vertices to cover the range or
    // hold the vertex (-1 otherwise); -1 when the device refuses.
    // Adds to the polygon last named by a create or add operation; nothing to draw.
    virtual int AddVertexToCurrentPolygon(double x, double y, ArgbColor colour);
    // Vertices first .. end-1 where they are stored.
    virtual int DrawPolygonVertexRange(unsigned number, unsigned first, unsigned end);
    virtual int DrawFirstPolygonVertices(unsigned number, unsigned end);
    virtual int DrawWholePolygon(unsigned number);
    // Every vertex moved by (x - trunc(kx), y - trunc(ky)), (kx, ky) the stored position of vertex k.
    virtual int DrawPolygonAtVertex(unsigned number, int x, int y, unsigned vertex);
    // Every vertex moved by (x - trunc(ox), y - trunc(oy)).
    virtual int DrawPolygonFromOrigin(unsigned number, double ox, double oy, int x, int y);
    // Every vertex at (x + (vx - kx) * scale, y + (vy - ky) * scale), depth 0: scaled about vertex k.
    virtual int DrawPolygonScaledAboutVertex(unsigned number, int x, int y, double scale, unsigned vertex);
#endif

    // --- Scene (DirectXDraw9Device.cpp) ---
    virtual int BeginScene();
    virtual int PresentScene();
    // --- Pass-throughs (DirectXDraw9States.cpp) ---
    virtual platform::device::Device* GetDevice();
    virtual int SetRenderState(uint32_t state, uint32_t value);
    virtual int SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);

    // --- Texture colours, pixel access, screenshots (DirectXDraw9Colors.cpp) ---
    // Bad number (at or above the capacity, or no table): 1 (GetTexturePixel 0x00000001, the sizes 0);
    // the operations that need pixels also give that for an empty entry.
    virtual ArgbColor PackColor(int a, int r, int g, int b);
    virtual ArgbColor PackColorReserved(int a, int r, int g, int b);
    virtual int SetTextureTint(TextureNumber n, ArgbColor colour);
    virtual int SetTextureOpacity(TextureNumber n, int alpha);
    virtual int PushTextureCornerColor(TextureNumber n, ArgbColor colour);
    virtual int LockTexture(TextureNumber n, int x, int y, int w, int h);
    virtual int UnlockTexture(TextureNumber n);
    virtual ArgbColor GetTexturePixel(TextureNumber n, int x, int y);
    virtual int ReplaceTextureColor(TextureNumber n, ArgbColor from, ArgbColor to, int x, int y, int w, int h);
    virtual int FindTextureColor(TextureNumber n, ArgbColor colour, int x, int y, int w, int h);
    virtual int CountTextureColor(TextureNumber n, ArgbColor colour, int x, int y, int w, int h);
    virtual int GetTextureWidth(TextureNumber n);
    virtual int GetTextureHeight(TextureNumber n);
    virtual int SaveScreenshot(const char* path, ScreenshotFormat format);
    virtual int SaveTexture(const char* path, TextureNumber n, ScreenshotFormat format);

    // --- Fonts and text (DirectXDraw9Fonts.cpp) ---
    // Text is zero-terminated Shift-JIS; a bad or empty font number draws with entry 0.
    virtual int ReleaseFontObjects();
    virtual int RecreateFontObjects();
    virtual int CreateDefaultFont();
    virtual int LoadFontResource(HMODULE module, const char* name);
    virtual int LoadFontFile(const char* path);
    virtual int CreateFontOfSize(FontNumber n, int size, ArgbColor colour);
    virtual int CreateFontWithFace(FontNumber n, const char* face, int size, ArgbColor colour);
    virtual int CreateStyledFont(FontNumber n, const char* face, int size, ArgbColor colour, int weight, int italic);
    virtual int RecreateFontObject(FontNumber n);
    virtual int FreeFontTable();
    virtual int DrawStringColored(FontNumber n, int x, int y, ArgbColor colour, const char* text);
    virtual int DrawString(FontNumber n, int x, int y, const char* text);
    virtual int DrawTextColored(FontNumber n, int x, int y, ArgbColor colour, const char* format, ...);
    virtual int DrawText(FontNumber n, int x, int y, const char* format, ...);
    // The font table's entry n (null without a table or for a bad number); for tests.
    FontRecord* FontEntry(FontNumber n);

protected:
    friend struct TextureJobRunner;
    // Fills the region quad's positions: an axis-aligned rectangle, or one turned about (X, Y).
    void SetAxisQuad(float left, float top, float right, float bottom, float z);
    void SetRotatedQuad(float width, float height, double radians, float X, float Y, float z);
    // Waits until no texture job runs on entry n (every entry for -1).
    void WaitForTextureJobs(TextureNumber n);
    // Runs the job of entry n: the file, resource or blank texture recorded in the entry.
    int RunTextureJob(TextureNumber n, const unsigned char* data, size_t size, int kind);
    // Re-creates entry n from its recorded source after a device reset (not threaded).
    void RecreateTexture(TextureNumber n);
    // Draws vertex data with no texture, format 0x144; 0 or -1.
    int DrawUntextured(uint32_t primitive, unsigned count, const ScreenVertex* v);
    // Binds entry n's texture and draws the region quad; 0 or -1.
    int DrawRegionQuad(TextureRecord& e);
    // Region texture coordinates into the quad.
    void SetRegionCoordinates(const TextureRecord& e, int srcX, int srcY, int w, int h, int mirror);
    // Draws the connected strip of points with a line object made for the call.
    int DrawOutline(const platform::device::LinePoint* points, unsigned count, ArgbColor colour, double width,
                    int antialias);
    bool UsableTexture(TextureNumber n);
    // Polygon record `number` (the last one for numbers above the capacity when clampToLast), or null.
    PolygonRecord* PolygonEntry(unsigned number, bool clampToLast);
    // Draws n vertices of a polygon with its primitive type and texture; 0, or -1 when refused.
    int DrawPolygonVertices(PolygonRecord& p, const ScreenVertex* v, unsigned n);

    HWND window_ = nullptr;
    std::unique_ptr<platform::device::Direct3D> d3d_;
    std::unique_ptr<platform::device::Device> device_;
    std::mutex deviceMutex_;  // held by texture jobs while they use device_, and when it changes
    platform::device::PresentParameters params_{};
    std::shared_ptr<platform::device::DeviceSurface> backBuffer_;
    std::shared_ptr<platform::device::DeviceSurface> screenDepth_;
    int verticalSync_ = 0;
    int fullScreen_ = 0;
    int requestedWidth_ = 0, requestedHeight_ = 0;
    unsigned textureCapacity_ = 0;
    std::unique_ptr<TextureRecord[]> textures_;
    unsigned textureTableSize_ = 0;
    unsigned polygonCapacity_ = 0;
    std::unique_ptr<PolygonRecord[]> polygons_;
    unsigned polygonTableSize_ = 0;
    unsigned currentPolygon_ = 0;  // the polygon last named by a create or add operation
    unsigned fontCapacity_ = 0;
    std::unique_ptr<FontRecord[]> fonts_;
    int targetIsScreen_ = 1;
    TextureNumber targetTexture_ = 0;
    int targetBackup_ = 0;
    std::atomic<int> clearCount_{0};
    int (DirectXDraw9::*valueMapping_)(int) = &DirectXDraw9::MapValueToZero;
    std::unique_ptr<platform::device::Line> line_;
    float lineEnds_[4] = {};
    ScreenVertex quad_[4];
    int32_t lastResult_ = 0;
    std::atomic<int> jobsRunning_{0};
};
