// Our rasterizer against SDL2's own renderers for the same draws into a 640x480 target:
// 32x32 alpha-blended sprites (1,000 and 10,000), one full-screen textured quad, and a clear.
// SpriteRatios draws the same 10,000 sprites in one run through the limit (the plain AVX2 blend
// loop over the same pixels with the same rounding: what one core can do), our rasterizer directly
// and through the device, and SDL's software and OpenGL renderers, and prints the ratios of the
// medians as counters (budgets: device_per_limit <= 1.6, sdl_software_per_device >= 2.5).
// SceneRatios does the same for Sorvin's heaviest draws, a turned quad, a region read past its
// texture's edge and a filled circle. Each round draws every contender once, in an order shuffled
// anew each round, and each contender is timed by the CPU clock of the thread that draws it, so
// neither the time a busy machine keeps this thread waiting nor another renderer's worker threads
// still finishing are charged to it. SDL's OpenGL renderer works on threads of its own: it is given
// by the process's CPU time and by wall time, apart. Present times the device's present of an
// 800x450 back buffer into a window of that size, on the display there is.
// Run: build/bench/raster/bench_raster, under X where DISPLAY is set (SDL's offscreen driver
// otherwise). SDL's OpenGL renderer is measured where it can start.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

#include "platform/device/Device.h"
#include "platform/raster/Raster.h"
#include "platform/window/Window.h"

namespace r = platform::raster;

namespace {

// Where there is a display, SDL's renderers run on it; the benchmarks' main makes the rest headless.
// Set before main runs, which leaves a driver already named alone.
const bool kOnDisplay = std::getenv("DISPLAY") && setenv("SDL_VIDEODRIVER", "x11", 0) == 0;

constexpr int kW = 640, kH = 480, kSprite = 32;

// A sprite with soft alpha: opaque middle, transparent corners, half-transparent ring.
std::vector<uint32_t> SpritePixels(int w, int h) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int dx = x - w / 2, dy = y - h / 2, d2 = dx * dx + dy * dy, r2 = (w / 2) * (w / 2);
            uint32_t a = d2 > r2 ? 0 : d2 > r2 / 2 ? 128 : 255;
            p[static_cast<size_t>(y) * w + x] =
                a << 24 | static_cast<uint32_t>((x * 8) & 255) << 16 | static_cast<uint32_t>((y * 8) & 255) << 8 | 0x40;
        }
    return p;
}

struct Positions {
    std::vector<int> x, y;
    explicit Positions(int n) {
        uint32_t s = 12345;
        for (int i = 0; i < n; ++i) {
            s = s * 1103515245 + 12345;
            x.push_back(static_cast<int>((s >> 8) % (kW - kSprite)));
            s = s * 1103515245 + 12345;
            y.push_back(static_cast<int>((s >> 8) % (kH - kSprite)));
        }
    }
};

r::State SpriteState(const r::Surface* tex) {
    r::State st;
    st.stages[0] = {r::TopModulate, r::ArgTexture, r::ArgDiffuse, r::TopModulate, r::ArgTexture, r::ArgDiffuse, tex};
    st.alphaBlend = true;
    st.srcBlend = r::BlendSrcAlpha;
    st.destBlend = r::BlendInvSrcAlpha;
    return st;
}

// The strip of an axis-aligned w x h sprite at pixel (x, y), as the renderer makes it: the pixel
// centre offset of -0.5, the whole texture, opaque white.
void SpriteQuad(r::Vertex v[4], int x, int y, int w, int h) {
    const float l = x - 0.5f, t = y - 0.5f;
    for (int i = 0; i < 4; ++i) {
        v[i].x = i & 1 ? l + w : l;
        v[i].y = i & 2 ? t + h : t;
        v[i].z = 0.5f;
        v[i].color = 0xFFFFFFFFu;
        v[i].u = static_cast<float>(i & 1);
        v[i].v = static_cast<float>(i >> 1);
    }
}

void DrawQuad(r::Surface& target, const r::State& st, int x, int y, int w, int h) {
    r::Vertex v[4];
    SpriteQuad(v, x, y, w, h);
    r::Draw(target, st, r::Primitive::TriangleStrip, v, 2);
}

// A full-screen quad of the 640x480 target turned by 0.05 radians about its centre.
void TurnedQuad(r::Vertex v[4]) {
    const float c = std::cos(0.05f), sn = std::sin(0.05f), hw = kW / 2.0f, hh = kH / 2.0f;
    const float k[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    for (int i = 0; i < 4; ++i) {
        v[i].x = k[i][0] * c - k[i][1] * sn + hw - 0.5f;
        v[i].y = k[i][0] * sn + k[i][1] * c + hh - 0.5f;
        v[i].z = 0.5f;
        v[i].color = 0xFFFFFFFFu;
        v[i].u = static_cast<float>(i & 1);
        v[i].v = static_cast<float>(i >> 1);
    }
}

r::Surface MakeTexture(int w, int h) {
    r::Surface t(w, h, r::Format::A8R8G8B8);
    auto px = SpritePixels(w, h);
    for (int y = 0; y < h; ++y)
        std::copy(px.begin() + static_cast<long>(y) * w, px.begin() + static_cast<long>(y + 1) * w, t.Row(y));
    return t;
}

void OursSprites(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    r::Surface target(kW, kH, r::Format::X8R8G8B8);
    r::Surface tex = MakeTexture(kSprite, kSprite);
    r::State st = SpriteState(&tex);
    Positions pos(n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) DrawQuad(target, st, pos.x[i], pos.y[i], kSprite, kSprite);
        benchmark::DoNotOptimize(target.Data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// A device on a window of its own, made as the renderer makes it; the window shown or hidden.
struct DeviceWindow {
    platform::window::HWND window = nullptr;
    std::unique_ptr<platform::device::Direct3D> d3d;
    std::unique_ptr<platform::device::Device> dev;

    bool Open(int w, int h, bool shown) {
        namespace d = platform::device;
        namespace pw = platform::window;
        pw::WNDCLASSEXA wc;
        wc.lpfnWndProc = pw::DefWindowProcA;
        wc.lpszClassName = "BENCHRASTER";
        pw::RegisterClassExA(&wc);
        window = pw::CreateWindowExA(0, "BENCHRASTER", "bench",
                                     pw::WS_POPUP | (shown ? static_cast<uint32_t>(pw::WS_VISIBLE) : 0u), 0, 0, w, h,
                                     nullptr, nullptr, nullptr, nullptr);
        d3d = d::Direct3DCreate9(d::D3D_SDK_VERSION);
        d::PresentParameters pp;
        pp.BackBufferWidth = static_cast<uint32_t>(w);
        pp.BackBufferHeight = static_cast<uint32_t>(h);
        pp.Windowed = 1;
        pp.PresentationInterval = d::D3DPRESENT_INTERVAL_IMMEDIATE;
        return window && d3d &&
               d3d->CreateDevice(0, d::D3DDEVTYPE_HAL, window, d::D3DCREATE_MULTITHREADED, &pp, &dev) == d::D3D_OK;
    }
    ~DeviceWindow() {
        dev.reset();
        if (window) platform::window::DestroyWindow(window);
    }
    r::Surface& BackBuffer() {
        std::shared_ptr<platform::device::DeviceSurface> bb;
        dev->GetBackBuffer(0, 0, 0, &bb);
        return bb->Pixels();
    }
};

// The device the renderer draws through, on a hidden window, set up for the sprites' blend: texture
// binding, vertex format and one DrawPrimitiveUP per sprite, under the device's lock.
struct SpriteDevice {
    DeviceWindow device;
    std::shared_ptr<platform::device::Texture> tex;

    bool Open() {
        namespace d = platform::device;
        if (!device.Open(kW, kH, false)) return false;
        d::Device& dev = *device.dev;
        dev.CreateTexture(kSprite, kSprite, 1, d::D3DUSAGE_RENDERTARGET, d::D3DFMT_A8R8G8B8, d::D3DPOOL_DEFAULT, &tex);
        r::Surface src = MakeTexture(kSprite, kSprite);
        r::Copy(src, nullptr, tex->Level0().Pixels(), 0, 0);
        dev.SetTextureStageState(0, d::D3DTSS_COLORARG2, d::D3DTA_DIFFUSE);
        dev.SetTextureStageState(0, d::D3DTSS_ALPHAOP, d::D3DTOP_MODULATE);
        dev.SetTextureStageState(0, d::D3DTSS_ALPHAARG2, d::D3DTA_DIFFUSE);
        dev.SetRenderState(d::D3DRS_ALPHABLENDENABLE, 1);
        dev.SetRenderState(d::D3DRS_SRCBLEND, d::D3DBLEND_SRCALPHA);
        dev.SetRenderState(d::D3DRS_DESTBLEND, d::D3DBLEND_INVSRCALPHA);
        return true;
    }
    void Draw(const Positions& pos, int n) {
        namespace d = platform::device;
        for (int i = 0; i < n; ++i) {
            r::Vertex v[4];
            SpriteQuad(v, pos.x[i], pos.y[i], kSprite, kSprite);
            device.dev->SetTexture(0, tex);
            device.dev->SetFVF(d::kScreenVertexFormat);
            device.dev->DrawPrimitiveUP(d::D3DPT_TRIANGLESTRIP, 2, v, d::kScreenVertexStride);
        }
    }
};

void OursSpritesThroughDevice(benchmark::State& state) {
    SpriteDevice device;
    if (!device.Open()) {
        state.SkipWithError("no device");
        return;
    }
    int n = static_cast<int>(state.range(0));
    Positions pos(n);
    for (auto _ : state) device.Draw(pos, n);
    state.SetItemsProcessed(state.iterations() * n);
}

void OursFullScreen(benchmark::State& state) {
    r::Surface target(kW, kH, r::Format::X8R8G8B8);
    r::Surface tex = MakeTexture(kW, kH);
    r::State st = SpriteState(&tex);
    for (auto _ : state) {
        DrawQuad(target, st, 0, 0, kW, kH);
        benchmark::DoNotOptimize(target.Data());
    }
}

// A full-screen textured quad turned by a small angle: the general triangle path.
void OursFullScreenRotated(benchmark::State& state) {
    r::Surface target(kW, kH, r::Format::X8R8G8B8);
    r::Surface tex = MakeTexture(kW, kH);
    r::State st = SpriteState(&tex);
    r::Vertex v[4];
    TurnedQuad(v);
    for (auto _ : state) {
        r::Draw(target, st, r::Primitive::TriangleStrip, v, 2);
        benchmark::DoNotOptimize(target.Data());
    }
}

void OursClear(benchmark::State& state) {
    r::Surface target(kW, kH, r::Format::X8R8G8B8);
    for (auto _ : state) {
        r::Fill(target, 0xFF000000u);
        benchmark::DoNotOptimize(target.Data());
    }
}

// SDL's renderers drawing into 640x480: the software renderer on a surface, or OpenGL on a window.
struct SdlTarget {
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool ok = false;
    explicit SdlTarget(bool opengl) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        if (opengl) {
            window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            SDL_RendererInfo info;
            if (renderer && (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0)) {
                SDL_DestroyRenderer(renderer);
                renderer = nullptr;
            }
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
            if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        }
        ok = renderer != nullptr;
    }
    ~SdlTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Texture* Texture(int w, int h) {
        auto px = SpritePixels(w, h);
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        return t;
    }
    void Finish() {
        if (window) {
            uint32_t px;
            SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        } else {
            SDL_RenderFlush(renderer);
        }
    }
};

void SdlSprites(benchmark::State& state, bool opengl) {
    SdlTarget t(opengl);
    if (!t.ok) {
        state.SkipWithError("renderer not available");
        return;
    }
    int n = static_cast<int>(state.range(0));
    SDL_Texture* tex = t.Texture(kSprite, kSprite);
    Positions pos(n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            SDL_Rect dst{pos.x[i], pos.y[i], kSprite, kSprite};
            SDL_RenderCopy(t.renderer, tex, nullptr, &dst);
        }
        t.Finish();
    }
    state.SetItemsProcessed(state.iterations() * n);
    SDL_DestroyTexture(tex);
}

void SdlFullScreen(benchmark::State& state, bool opengl) {
    SdlTarget t(opengl);
    if (!t.ok) {
        state.SkipWithError("renderer not available");
        return;
    }
    SDL_Texture* tex = t.Texture(kW, kH);
    for (auto _ : state) {
        SDL_RenderCopy(t.renderer, tex, nullptr, nullptr);
        t.Finish();
    }
    SDL_DestroyTexture(tex);
}

void SdlClear(benchmark::State& state, bool opengl) {
    SdlTarget t(opengl);
    if (!t.ok) {
        state.SkipWithError("renderer not available");
        return;
    }
    SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 255);
    for (auto _ : state) {
        SDL_RenderClear(t.renderer);
        t.Finish();
    }
}

// --- Ratios, round-robin in one run -----------------------------------------------------------

// The limit: each sprite row blended 8 pixels at a time, with no test and no table, the project's
// rounding (Div255 of s * a + d * (255 - a) on every channel, as the high half of (v + 128) * 257),
// the X8R8G8B8 target's alpha forced.
__attribute__((target("avx2"))) void LimitSprites(r::Surface& target, const r::Surface& tex, const Positions& pos,
                                                  int n) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
    const __m256i alphaOr = _mm256_set1_epi32(static_cast<int>(0xFF000000u)), m257 = _mm256_set1_epi16(257);
    const char z = -128;
    const __m256i lowAlpha = _mm256_setr_epi8(3, z, 3, z, 3, z, 3, z, 7, z, 7, z, 7, z, 7, z, 3, z, 3, z, 3, z, 3, z, 7,
                                              z, 7, z, 7, z, 7, z);
    const __m256i highAlpha = _mm256_setr_epi8(11, z, 11, z, 11, z, 11, z, 15, z, 15, z, 15, z, 15, z, 11, z, 11, z, 11,
                                               z, 11, z, 15, z, 15, z, 15, z, 15, z);
    auto div255 = [&](__m256i v) __attribute__((target("avx2"))) {
        return _mm256_mulhi_epu16(_mm256_add_epi16(v, half), m257);
    };
    for (int i = 0; i < n; ++i)
        for (int y = 0; y < kSprite; ++y) {
            const uint32_t* src = tex.Row(y);
            uint32_t* dst = target.Row(pos.y[i] + y) + pos.x[i];
            for (int x = 0; x < kSprite; x += 8) {
                __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
                __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + x));
                __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
                __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
                __m256i al = _mm256_shuffle_epi8(s, lowAlpha), ah = _mm256_shuffle_epi8(s, highAlpha);
                __m256i rl =
                    _mm256_add_epi16(_mm256_mullo_epi16(sl, al), _mm256_mullo_epi16(dl, _mm256_sub_epi16(full, al)));
                __m256i rh =
                    _mm256_add_epi16(_mm256_mullo_epi16(sh, ah), _mm256_mullo_epi16(dh, _mm256_sub_epi16(full, ah)));
                __m256i out = _mm256_or_si256(_mm256_packus_epi16(div255(rl), div255(rh)), alphaOr);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), out);
            }
        }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Seconds(clockid_t clock) {
    timespec ts;
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// One contender of a ratio, and its times (seconds) in each round: the wall clock, the CPU clock
// of the thread that draws it, and the process's CPU clock.
struct Contender {
    std::function<void()> draw;
    std::vector<double> wall, thread, process;
    double Thread() const { return Median(thread); }
    double Process() const { return Median(process); }
    double Wall() const { return Median(wall); }
};

// Each iteration is a round that draws every contender once, in an order shuffled anew each round
// (from a fixed seed, so runs are alike).
void Rounds(benchmark::State& state, std::vector<Contender>& c) {
    std::mt19937 random(20270101);
    std::vector<size_t> order(c.size());
    std::iota(order.begin(), order.end(), size_t{0});
    for (auto _ : state) {
        std::shuffle(order.begin(), order.end(), random);
        for (size_t k : order) {
            Contender& x = c[k];
            const double p0 = Seconds(CLOCK_PROCESS_CPUTIME_ID), t0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
            const auto w0 = std::chrono::steady_clock::now();
            x.draw();
            x.wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count());
            x.thread.push_back(Seconds(CLOCK_THREAD_CPUTIME_ID) - t0);
            x.process.push_back(Seconds(CLOCK_PROCESS_CPUTIME_ID) - p0);
        }
    }
}

void SpriteRatios(benchmark::State& state) {
    constexpr int n = 10000;
    if (!__builtin_cpu_supports("avx2")) {
        state.SkipWithError("the limit loop needs AVX2");
        return;
    }
    Positions pos(n);
    r::Surface tex = MakeTexture(kSprite, kSprite);
    r::State st = SpriteState(&tex);
    r::Surface limitTarget(kW, kH, r::Format::X8R8G8B8), directTarget(kW, kH, r::Format::X8R8G8B8);
    SpriteDevice device;
    SdlTarget software(false), opengl(true);
    if (!device.Open() || !software.ok) {
        state.SkipWithError("no device or no SDL software renderer");
        return;
    }
    // The limit draws exactly our pixels: the same sprites over the same start.
    r::Fill(limitTarget, 0xFF336699u);
    r::Fill(directTarget, 0xFF336699u);
    LimitSprites(limitTarget, tex, pos, 100);
    for (int i = 0; i < 100; ++i) DrawQuad(directTarget, st, pos.x[i], pos.y[i], kSprite, kSprite);
    if (!std::equal(limitTarget.Data(), limitTarget.Data() + kW * kH, directTarget.Data())) {
        state.SkipWithError("the limit loop's pixels differ from the rasterizer's");
        return;
    }
    SDL_Texture* swTex = software.Texture(kSprite, kSprite);
    SDL_Texture* glTex = opengl.ok ? opengl.Texture(kSprite, kSprite) : nullptr;
    auto sdlDraw = [&](SdlTarget& t, SDL_Texture* tx) {
        for (int i = 0; i < n; ++i) {
            SDL_Rect dst{pos.x[i], pos.y[i], kSprite, kSprite};
            SDL_RenderCopy(t.renderer, tx, nullptr, &dst);
        }
        t.Finish();
    };
    enum { Limit, Direct, Device, Software, OpenGl };
    std::vector<Contender> c(glTex ? 5 : 4);
    c[Limit].draw = [&] { LimitSprites(limitTarget, tex, pos, n); };
    c[Direct].draw = [&] {
        for (int i = 0; i < n; ++i) DrawQuad(directTarget, st, pos.x[i], pos.y[i], kSprite, kSprite);
    };
    c[Device].draw = [&] { device.Draw(pos, n); };
    c[Software].draw = [&] { sdlDraw(software, swTex); };
    if (glTex) c[OpenGl].draw = [&] { sdlDraw(opengl, glTex); };
    Rounds(state, c);
    const double limit = c[Limit].Thread(), dev = c[Device].Thread();
    state.counters["limit_ms"] = limit * 1e3;
    state.counters["device_ms"] = dev * 1e3;
    state.counters["device_per_limit"] = dev / limit;
    state.counters["direct_per_limit"] = c[Direct].Thread() / limit;
    state.counters["sdl_software_per_device"] = c[Software].Thread() / dev;
    if (glTex) {
        // Wall time against ours, and the CPU time of all the process's threads against ours.
        state.counters["sdl_opengl_wall_per_device"] = c[OpenGl].Wall() / c[Device].Wall();
        state.counters["sdl_opengl_process_cpu_per_device"] = c[OpenGl].Process() / dev;
    }
    SDL_DestroyTexture(swTex);
    if (glTex) SDL_DestroyTexture(glTex);
}

// A fan about (cx, cy) over 97 points of a circle of radius rad, as the renderer fills a circle.
std::vector<r::Vertex> Disc(float cx, float cy, float rad, uint32_t colour) {
    std::vector<r::Vertex> v(98);
    v[0].x = cx;
    v[0].y = cy;
    for (int i = 0; i <= 96; ++i) {
        const double a = i * 2 * M_PI / 96;
        v[i + 1].x = static_cast<float>(std::cos(a) * rad + cx);
        v[i + 1].y = static_cast<float>(std::sin(a) * rad + cy);
    }
    for (r::Vertex& k : v) k.color = colour;
    return v;
}

// Sorvin's heavy draws, ours against SDL's software renderer: the final 2x blit of its 400x225
// frame onto the 800x450 back buffer (alpha blending, opaque pixels), the additive untextured
// 400x225 fill that darkens its sky, and a full-screen textured quad turned by a small angle (our
// general triangle path; rotated_per_axis_aligned compares it with the same quad unturned). Then
// Talvex's scrolling background, a full-screen region read from 200 texels past its texture's
// right edge (wrapped_per_unwrapped: against the same region inside the texture), and Fendro's
// planet, a filled circle of radius 150 at alpha 249 (circle_per_square: against a square of the
// same area and colour).
void SceneRatios(benchmark::State& state) {
    constexpr int fw = 400, fh = 225;
    r::Surface frame(fw, fh, r::Format::A8R8G8B8);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            frame.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x * 613 + y * 127) * 2654435761u >> 8);
    r::Surface back(2 * fw, 2 * fh, r::Format::X8R8G8B8), small(kW, kH, r::Format::X8R8G8B8);
    r::State blit = SpriteState(&frame);
    r::State add = SpriteState(nullptr);
    add.destBlend = r::BlendOne;
    r::Surface full = MakeTexture(kW, kH);
    r::State fullState = SpriteState(&full);
    r::Vertex turned[4], wrapped[4], unwrapped[4];
    TurnedQuad(turned);
    SpriteQuad(unwrapped, 0, 0, kW, kH);
    SpriteQuad(wrapped, 0, 0, kW, kH);
    for (r::Vertex& k : wrapped) k.u += 200.0f / kW;
    r::State untextured = SpriteState(nullptr);
    const std::vector<r::Vertex> disc = Disc(320, 240, 150, 0xF9204080u);
    r::Vertex square[4];
    const int side = static_cast<int>(150 * std::sqrt(M_PI));
    SpriteQuad(square, 320 - side / 2, 240 - side / 2, side, side);
    for (r::Vertex& k : square) k.color = 0xF9204080u;

    SDL_Surface* sdlBack = SDL_CreateRGBSurfaceWithFormat(0, 2 * fw, 2 * fh, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = sdlBack ? SDL_CreateSoftwareRenderer(sdlBack) : nullptr;
    SdlTarget sdlSmall(false);
    if (!sdl || !sdlSmall.ok) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    SDL_Texture* sdlFrame = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, fw, fh);
    SDL_UpdateTexture(sdlFrame, nullptr, frame.Data(), static_cast<int>(frame.Pitch()));
    SDL_SetTextureBlendMode(sdlFrame, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdlFrame, SDL_ScaleModeNearest);
    SDL_Texture* sdlFull = sdlSmall.Texture(kW, kH);

    enum { Blit, SdlBlit, Fill, SdlFill, Rotated, SdlRotated, Unturned, Wrapped, Unwrapped, Circle, Square, Count };
    std::vector<Contender> c(Count);
    c[Blit].draw = [&] { DrawQuad(back, blit, 0, 0, 2 * fw, 2 * fh); };
    c[SdlBlit].draw = [&] {
        SDL_RenderCopy(sdl, sdlFrame, nullptr, nullptr);
        SDL_RenderFlush(sdl);
    };
    c[Fill].draw = [&] {
        r::Vertex q[4];
        SpriteQuad(q, 0, 0, fw, fh);
        for (r::Vertex& k : q) k.color = 0x7FC41000u;
        r::Draw(back, add, r::Primitive::TriangleStrip, q, 2);
    };
    c[SdlFill].draw = [&] {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawColor(sdl, 0xC4, 0x10, 0x00, 0x7F);
        SDL_Rect rc{0, 0, fw, fh};
        SDL_RenderFillRect(sdl, &rc);
        SDL_RenderFlush(sdl);
    };
    c[Rotated].draw = [&] { r::Draw(small, fullState, r::Primitive::TriangleStrip, turned, 2); };
    c[SdlRotated].draw = [&] {
        SDL_Rect dst{0, 0, kW, kH};
        SDL_RenderCopyEx(sdlSmall.renderer, sdlFull, nullptr, &dst, 0.05 * 180.0 / M_PI, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(sdlSmall.renderer);
    };
    c[Unturned].draw = [&] { DrawQuad(small, fullState, 0, 0, kW, kH); };
    c[Wrapped].draw = [&] { r::Draw(small, fullState, r::Primitive::TriangleStrip, wrapped, 2); };
    c[Unwrapped].draw = [&] { r::Draw(small, fullState, r::Primitive::TriangleStrip, unwrapped, 2); };
    c[Circle].draw = [&] { r::Draw(small, untextured, r::Primitive::TriangleFan, disc.data(), 96); };
    c[Square].draw = [&] { r::Draw(small, untextured, r::Primitive::TriangleStrip, square, 2); };
    Rounds(state, c);
    auto cpu = [&](int i) { return c[i].Thread(); };
    state.counters["blit2x_ms"] = cpu(Blit) * 1e3;
    state.counters["blit2x_sdl_software_per_ours"] = cpu(SdlBlit) / cpu(Blit);
    state.counters["additive_fill_ms"] = cpu(Fill) * 1e3;
    state.counters["additive_fill_sdl_software_per_ours"] = cpu(SdlFill) / cpu(Fill);
    state.counters["rotated_ms"] = cpu(Rotated) * 1e3;
    state.counters["rotated_sdl_software_per_ours"] = cpu(SdlRotated) / cpu(Rotated);
    state.counters["rotated_per_axis_aligned"] = cpu(Rotated) / cpu(Unturned);
    state.counters["wrapped_ms"] = cpu(Wrapped) * 1e3;
    state.counters["wrapped_per_unwrapped"] = cpu(Wrapped) / cpu(Unwrapped);
    state.counters["circle_ms"] = cpu(Circle) * 1e3;
    state.counters["circle_per_square"] = cpu(Circle) / cpu(Square);
    SDL_DestroyTexture(sdlFull);
    SDL_DestroyTexture(sdlFrame);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(sdlBack);
}

// The device's present of an 800x450 back buffer into a shown window of that size, without waiting
// for the display's refresh, on the display there is (the label names SDL's video driver): median
// wall time and CPU time of this thread per present.
void Present(benchmark::State& state) {
    constexpr int pw = 800, ph = 450;
    DeviceWindow device;
    if (!device.Open(pw, ph, true)) {
        state.SkipWithError("no device");
        return;
    }
    r::Surface& back = device.BackBuffer();
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) back.SetPixel(x, y, static_cast<uint32_t>(x * 613 + y * 127) * 2654435761u);
    Contender present;
    present.draw = [&] { device.dev->Present(nullptr, nullptr, nullptr, nullptr); };
    present.draw();  // the first present makes the renderer and its texture
    std::vector<Contender> c{present};
    Rounds(state, c);
    state.counters["present_ms"] = c[0].Wall() * 1e3;
    state.counters["present_cpu_ms"] = c[0].Thread() * 1e3;
    state.SetLabel(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no video driver");
}

}  // namespace

BENCHMARK(SpriteRatios)->Iterations(25)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneRatios)->Iterations(101)->Unit(benchmark::kMillisecond);
BENCHMARK(Present)->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(OursSprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursSpritesThroughDevice)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SdlSprites, software, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SdlSprites, opengl, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursFullScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SdlFullScreen, software, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SdlFullScreen, opengl, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursFullScreenRotated)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursClear)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SdlClear, software, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SdlClear, opengl, true)->Unit(benchmark::kMicrosecond);
