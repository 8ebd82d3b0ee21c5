// Our rasterizer against SDL2's own renderers for the same draws into a 640x480 target:
// 32x32 alpha-blended sprites (1,000 and 10,000), one full-screen textured quad, and a clear.
// SpriteRatios draws the same 10,000 sprites round-robin in one run through the limit (the plain
// AVX2 blend loop over the same pixels with the same rounding: what one core can do), our
// rasterizer directly and through the device, and SDL's software and OpenGL renderers, and prints
// the ratios of the medians as counters (budgets: device_per_limit <= 1.6,
// sdl_software_per_device >= 2.5). SceneRatios does the same for Sorvin's heaviest draws and a
// turned quad. Ratios are of process CPU time, which leaves out the time a busy machine keeps the
// process waiting (each variant but OpenGL runs on this thread alone); OpenGL is also given by wall
// time, as its work is spread over threads of its own.
// Run: build/bench/raster/bench_raster (on SDL's offscreen driver when there is no display). SDL's
// OpenGL renderer is measured where it can start.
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
#include <vector>

#include "platform/device/Device.h"
#include "platform/raster/Raster.h"
#include "platform/window/Window.h"

namespace r = platform::raster;

namespace {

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

void DrawQuad(r::Surface& target, const r::State& st, int x, int y, int w, int h) {
    float l = x - 0.5f, t = y - 0.5f;
    r::Vertex v[4];
    float xs[4] = {l, l + w, l, l + w}, ys[4] = {t, t, t + h, t + h}, us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].z = 0.5f;
        v[i].color = 0xFFFFFFFFu;
        v[i].u = us[i];
        v[i].v = vs[i];
    }
    r::Draw(target, st, r::Primitive::TriangleStrip, v, 2);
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

// The same sprites through the device, as the renderer draws them: texture binding, vertex format
// and one DrawPrimitiveUP per sprite, under the device's lock.
void OursSpritesThroughDevice(benchmark::State& state) {
    namespace d = platform::device;
    namespace pw = platform::window;
    pw::WNDCLASSEXA wc;
    wc.lpfnWndProc = pw::DefWindowProcA;
    wc.lpszClassName = "BENCHRASTER";
    pw::RegisterClassExA(&wc);
    pw::HWND w =
        pw::CreateWindowExA(0, "BENCHRASTER", "bench", pw::WS_POPUP, 0, 0, kW, kH, nullptr, nullptr, nullptr, nullptr);
    auto d3d = d::Direct3DCreate9(d::D3D_SDK_VERSION);
    std::unique_ptr<d::Device> dev;
    d::PresentParameters pp;
    pp.BackBufferWidth = kW;
    pp.BackBufferHeight = kH;
    pp.Windowed = 1;
    if (!w || !d3d || d3d->CreateDevice(0, d::D3DDEVTYPE_HAL, w, d::D3DCREATE_MULTITHREADED, &pp, &dev) != d::D3D_OK) {
        state.SkipWithError("no device");
        return;
    }
    std::shared_ptr<d::Texture> tex;
    dev->CreateTexture(kSprite, kSprite, 1, d::D3DUSAGE_RENDERTARGET, d::D3DFMT_A8R8G8B8, d::D3DPOOL_DEFAULT, &tex);
    r::Surface src = MakeTexture(kSprite, kSprite);
    r::Copy(src, nullptr, tex->Level0().Pixels(), 0, 0);
    dev->SetTextureStageState(0, d::D3DTSS_COLORARG2, d::D3DTA_DIFFUSE);
    dev->SetTextureStageState(0, d::D3DTSS_ALPHAOP, d::D3DTOP_MODULATE);
    dev->SetTextureStageState(0, d::D3DTSS_ALPHAARG2, d::D3DTA_DIFFUSE);
    dev->SetRenderState(d::D3DRS_ALPHABLENDENABLE, 1);
    dev->SetRenderState(d::D3DRS_SRCBLEND, d::D3DBLEND_SRCALPHA);
    dev->SetRenderState(d::D3DRS_DESTBLEND, d::D3DBLEND_INVSRCALPHA);
    int n = static_cast<int>(state.range(0));
    Positions pos(n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            float l = pos.x[i] - 0.5f, t = pos.y[i] - 0.5f;
            r::Vertex v[4];
            float xs[4] = {l, l + kSprite, l, l + kSprite}, ys[4] = {t, t, t + kSprite, t + kSprite};
            for (int k = 0; k < 4; ++k) {
                v[k].x = xs[k];
                v[k].y = ys[k];
                v[k].z = 0.5f;
                v[k].color = 0xFFFFFFFFu;
                v[k].u = static_cast<float>(k & 1);
                v[k].v = static_cast<float>(k >> 1);
            }
            dev->SetTexture(0, tex);
            dev->SetFVF(d::kScreenVertexFormat);
            dev->DrawPrimitiveUP(d::D3DPT_TRIANGLESTRIP, 2, v, d::kScreenVertexStride);
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
    dev.reset();
    pw::DestroyWindow(w);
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
    const float c = std::cos(0.05f), sn = std::sin(0.05f), hw = kW / 2.0f, hh = kH / 2.0f;
    const float k[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    r::Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].x = k[i][0] * c - k[i][1] * sn + hw - 0.5f;
        v[i].y = k[i][0] * sn + k[i][1] * c + hh - 0.5f;
        v[i].z = 0.5f;
        v[i].color = 0xFFFFFFFFu;
        v[i].u = static_cast<float>(i & 1);
        v[i].v = static_cast<float>(i >> 1);
    }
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

// The device the renderer draws through, on a hidden window, set up for the sprites' blend.
struct SpriteDevice {
    platform::window::HWND window = nullptr;
    std::unique_ptr<platform::device::Direct3D> d3d;
    std::unique_ptr<platform::device::Device> dev;
    std::shared_ptr<platform::device::Texture> tex;

    bool Open() {
        namespace d = platform::device;
        namespace pw = platform::window;
        pw::WNDCLASSEXA wc;
        wc.lpfnWndProc = pw::DefWindowProcA;
        wc.lpszClassName = "BENCHRATIO";
        pw::RegisterClassExA(&wc);
        window = pw::CreateWindowExA(0, "BENCHRATIO", "bench", pw::WS_POPUP, 0, 0, kW, kH, nullptr, nullptr, nullptr,
                                     nullptr);
        d3d = d::Direct3DCreate9(d::D3D_SDK_VERSION);
        d::PresentParameters pp;
        pp.BackBufferWidth = kW;
        pp.BackBufferHeight = kH;
        pp.Windowed = 1;
        if (!window || !d3d ||
            d3d->CreateDevice(0, d::D3DDEVTYPE_HAL, window, d::D3DCREATE_MULTITHREADED, &pp, &dev) != d::D3D_OK)
            return false;
        dev->CreateTexture(kSprite, kSprite, 1, d::D3DUSAGE_RENDERTARGET, d::D3DFMT_A8R8G8B8, d::D3DPOOL_DEFAULT, &tex);
        r::Surface src = MakeTexture(kSprite, kSprite);
        r::Copy(src, nullptr, tex->Level0().Pixels(), 0, 0);
        dev->SetTextureStageState(0, d::D3DTSS_COLORARG2, d::D3DTA_DIFFUSE);
        dev->SetTextureStageState(0, d::D3DTSS_ALPHAOP, d::D3DTOP_MODULATE);
        dev->SetTextureStageState(0, d::D3DTSS_ALPHAARG2, d::D3DTA_DIFFUSE);
        dev->SetRenderState(d::D3DRS_ALPHABLENDENABLE, 1);
        dev->SetRenderState(d::D3DRS_SRCBLEND, d::D3DBLEND_SRCALPHA);
        dev->SetRenderState(d::D3DRS_DESTBLEND, d::D3DBLEND_INVSRCALPHA);
        return true;
    }
    ~SpriteDevice() {
        dev.reset();
        if (window) platform::window::DestroyWindow(window);
    }
    void Draw(const Positions& pos, int n) {
        namespace d = platform::device;
        for (int i = 0; i < n; ++i) {
            float l = pos.x[i] - 0.5f, t = pos.y[i] - 0.5f;
            r::Vertex v[4];
            float xs[4] = {l, l + kSprite, l, l + kSprite}, ys[4] = {t, t, t + kSprite, t + kSprite};
            for (int k = 0; k < 4; ++k) {
                v[k].x = xs[k];
                v[k].y = ys[k];
                v[k].z = 0.5f;
                v[k].color = 0xFFFFFFFFu;
                v[k].u = static_cast<float>(k & 1);
                v[k].v = static_cast<float>(k >> 1);
            }
            dev->SetTexture(0, tex);
            dev->SetFVF(d::kScreenVertexFormat);
            dev->DrawPrimitiveUP(d::D3DPT_TRIANGLESTRIP, 2, v, d::kScreenVertexStride);
        }
    }
    r::Surface& BackBuffer() {
        std::shared_ptr<platform::device::DeviceSurface> bb;
        dev->GetBackBuffer(0, 0, 0, &bb);
        return bb->Pixels();
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double CpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// One way of drawing a scene, and its times (seconds) in each round.
struct Variant {
    std::function<void()> draw;
    std::vector<double> wall, cpu;
};

// Each iteration draws every variant once, the first one moving along by one each round.
void RoundRobin(benchmark::State& state, std::vector<Variant>& v) {
    size_t round = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < v.size(); ++k) {
            Variant& x = v[(k + round) % v.size()];
            double c0 = CpuSeconds();
            auto t0 = std::chrono::steady_clock::now();
            x.draw();
            x.wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            x.cpu.push_back(CpuSeconds() - c0);
        }
        ++round;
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
    std::vector<Variant> v;
    v.push_back({[&] { LimitSprites(limitTarget, tex, pos, n); }, {}, {}});
    v.push_back({[&] {
                     for (int i = 0; i < n; ++i) DrawQuad(directTarget, st, pos.x[i], pos.y[i], kSprite, kSprite);
                 },
                 {},
                 {}});
    v.push_back({[&] { device.Draw(pos, n); }, {}, {}});
    v.push_back({[&] { sdlDraw(software, swTex); }, {}, {}});
    if (glTex) v.push_back({[&] { sdlDraw(opengl, glTex); }, {}, {}});
    RoundRobin(state, v);
    const double limit = Median(v[0].cpu), direct = Median(v[1].cpu), dev = Median(v[2].cpu);
    state.counters["limit_ms"] = limit * 1e3;
    state.counters["device_ms"] = dev * 1e3;
    state.counters["device_per_limit"] = dev / limit;
    state.counters["direct_per_limit"] = direct / limit;
    state.counters["sdl_software_per_device"] = Median(v[3].cpu) / dev;
    if (glTex) {
        // Wall time against ours, and CPU time of all its threads against ours.
        state.counters["sdl_opengl_wall_per_device"] = Median(v[4].wall) / Median(v[2].wall);
        state.counters["sdl_opengl_cpu_per_device"] = Median(v[4].cpu) / dev;
    }
    SDL_DestroyTexture(swTex);
    if (glTex) SDL_DestroyTexture(glTex);
}

// Sorvin's heavy draws, ours against SDL's software renderer, round-robin: the final 2x blit of
// its 400x225 frame onto the 800x450 back buffer (alpha blending, opaque pixels), the additive
// untextured 400x225 fill that darkens its sky, and a full-screen textured quad turned by a small
// angle (our general triangle path; rotated_per_axis_aligned compares it with the same quad unturned).
void SceneRatios(benchmark::State& state) {
    constexpr int fw = 400, fh = 225;
    r::Surface frame(fw, fh, r::Format::A8R8G8B8);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            frame.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x * 613 + y * 127) * 2654435761u >> 8);
    r::Surface back(2 * fw, 2 * fh, r::Format::X8R8G8B8), small(kW, kH, r::Format::X8R8G8B8);
    r::State blit = SpriteState(&frame);
    r::State add;
    add.stages[0] = {r::TopModulate, r::ArgTexture, r::ArgDiffuse, r::TopModulate,
                     r::ArgTexture,  r::ArgDiffuse, nullptr};
    add.alphaBlend = true;
    add.srcBlend = r::BlendSrcAlpha;
    add.destBlend = r::BlendOne;
    r::Surface full = MakeTexture(kW, kH);
    r::State fullState = SpriteState(&full);
    r::Vertex turned[4];
    const float c = std::cos(0.05f), sn = std::sin(0.05f), hw = kW / 2.0f, hh = kH / 2.0f;
    const float k[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    for (int i = 0; i < 4; ++i) {
        turned[i].x = k[i][0] * c - k[i][1] * sn + hw - 0.5f;
        turned[i].y = k[i][0] * sn + k[i][1] * c + hh - 0.5f;
        turned[i].color = 0xFFFFFFFFu;
        turned[i].u = static_cast<float>(i & 1);
        turned[i].v = static_cast<float>(i >> 1);
    }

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

    std::vector<Variant> v;
    v.push_back({[&] { DrawQuad(back, blit, 0, 0, 2 * fw, 2 * fh); }, {}, {}});
    v.push_back({[&] {
                     SDL_RenderCopy(sdl, sdlFrame, nullptr, nullptr);
                     SDL_RenderFlush(sdl);
                 },
                 {},
                 {}});
    v.push_back(
        {[&] {
             r::Vertex q[4];
             const float xs[4] = {-0.5f, fw - 0.5f, -0.5f, fw - 0.5f}, ys[4] = {-0.5f, -0.5f, fh - 0.5f, fh - 0.5f};
             for (int i = 0; i < 4; ++i) {
                 q[i].x = xs[i];
                 q[i].y = ys[i];
                 q[i].color = 0x7FC41000u;
             }
             r::Draw(back, add, r::Primitive::TriangleStrip, q, 2);
         },
         {},
         {}});
    v.push_back({[&] {
                     SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_ADD);
                     SDL_SetRenderDrawColor(sdl, 0xC4, 0x10, 0x00, 0x7F);
                     SDL_Rect rc{0, 0, fw, fh};
                     SDL_RenderFillRect(sdl, &rc);
                     SDL_RenderFlush(sdl);
                 },
                 {},
                 {}});
    v.push_back({[&] { r::Draw(small, fullState, r::Primitive::TriangleStrip, turned, 2); }, {}, {}});
    v.push_back({[&] {
                     SDL_Rect dst{0, 0, kW, kH};
                     SDL_RenderCopyEx(sdlSmall.renderer, sdlFull, nullptr, &dst, 0.05 * 180.0 / M_PI, nullptr,
                                      SDL_FLIP_NONE);
                     SDL_RenderFlush(sdlSmall.renderer);
                 },
                 {},
                 {}});
    v.push_back({[&] { DrawQuad(small, fullState, 0, 0, kW, kH); }, {}, {}});
    RoundRobin(state, v);
    auto cpu = [&](int i) { return Median(v[i].cpu); };
    state.counters["blit2x_ms"] = cpu(0) * 1e3;
    state.counters["blit2x_sdl_software_per_ours"] = cpu(1) / cpu(0);
    state.counters["additive_fill_ms"] = cpu(2) * 1e3;
    state.counters["additive_fill_sdl_software_per_ours"] = cpu(3) / cpu(2);
    state.counters["rotated_ms"] = cpu(4) * 1e3;
    state.counters["rotated_sdl_software_per_ours"] = cpu(5) / cpu(4);
    state.counters["rotated_per_axis_aligned"] = cpu(4) / cpu(6);
    SDL_DestroyTexture(sdlFull);
    SDL_DestroyTexture(sdlFrame);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(sdlBack);
}

}  // namespace

BENCHMARK(SpriteRatios)->Iterations(25)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneRatios)->Iterations(101)->Unit(benchmark::kMillisecond);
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

int main(int argc, char** argv) {
    // Without a display the window and SDL's renderers run on SDL's offscreen driver, asked for by name.
    if (!getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
