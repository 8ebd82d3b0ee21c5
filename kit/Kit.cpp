// Start, the message pump, frame pacing, the end, the random source and the file open.
#include "kit/KitState.h"

#include <cstdio>

#include "platform/base/Clock.h"
#include "platform/base/FileOpen.h"
#include "platform/base/Text.h"
#include "platform/input/Input.h"
#include "platform/raster/Raster.h"

namespace kit {
namespace detail {

State& S() {
    static State s;
    return s;
}

platform::raster::Surface& Screen() {
    State& s = S();
    if (s.clearPending) {
        platform::raster::Fill(s.screen, 0xFF000000u);
        s.clearPending = false;
    }
    return s.screen;
}

}  // namespace detail

using detail::S;
namespace pw = platform::window;

namespace {

constexpr const char* kWindowClass = "KITWINDOW";
constexpr uint32_t kWindowStyle = pw::WS_CAPTION | pw::WS_SYSMENU | pw::WS_MINIMIZEBOX;
// A frame later than this starts the pacing afresh rather than running the missed frames at once.
constexpr uint32_t kPacingSlackMs = 100;

pw::LRESULT WindowProcedure(pw::HWND h, uint32_t msg, pw::WPARAM wp, pw::LPARAM lp) {
    if (msg == pw::WM_DESTROY) {
        S().closed = true;
        return 0;
    }
    return pw::DefWindowProcA(h, msg, wp, lp);
}

bool MakeWindow() {
    detail::State& s = S();
    // Refused when the class is there already (a second Start): creating the window tells.
    pw::WNDCLASSEXA wc;
    wc.lpfnWndProc = &WindowProcedure;
    wc.lpszClassName = kWindowClass;
    pw::RegisterClassExA(&wc);
    pw::RECT r{0, 0, kScreenWidth, kScreenHeight};
    pw::AdjustWindowRectEx(&r, kWindowStyle, false, 0);
    int w = r.right - r.left, h = r.bottom - r.top;
    pw::RECT desk;
    int x = 0, y = 0;
    if (pw::GetClientRect(pw::GetDesktopWindow(), &desk)) {
        x = (desk.right - w) / 2;
        y = (desk.bottom - h) / 2;
    }
    s.window = pw::CreateWindowExA(0, kWindowClass, s.title.c_str(), kWindowStyle | pw::WS_VISIBLE, x, y, w, h, nullptr,
                                   nullptr, nullptr, nullptr);
    return s.window != nullptr;
}

}  // namespace

void SetWindowed(bool) {}

void SetWindowText(const char* sjis) {
    detail::State& s = S();
    s.title = sjis ? sjis : "";
    if (s.window) pw::SetWindowTextA(s.window, s.title.c_str());
}

int Start() {
    detail::State& s = S();
    if (s.started) return 0;
    s.closed = false;
    if (!MakeWindow()) {
        std::fprintf(stderr, "kit: no window can be made\n");
        return -1;
    }
    s.mixer = platform::audio::Mixer::Open(s.audioDriver.c_str());
    if (!s.mixer) std::fprintf(stderr, "kit: no sound output; running silent\n");
    s.random.seed(platform::base::TimeGetTime());
    s.started = true;
    detail::OpenInput();
    s.pacing = false;
    s.flips = 0;
    return 0;
}

void End() {
    detail::State& s = S();
    detail::ReleaseSounds();
    detail::ReleaseImages();
    detail::ReleaseFont();
    detail::CloseInput();
    s.mixer.reset();
    detail::ClosePresenter();
    if (s.window && pw::IsWindow(s.window)) {
        pw::DestroyWindow(s.window);
        // Messages still queued for the window go nowhere now.
        pw::MSG m;
        while (pw::PeekMessageA(&m)) {
        }
    }
    s.window = nullptr;
    s.started = false;
}

int ProcessMessages() {
    detail::State& s = S();
    if (!s.started) return -1;
    pw::MSG m;
    while (pw::PeekMessageA(&m)) {
        pw::TranslateMessage(&m);
        pw::DispatchMessageA(&m);
    }
    return s.closed ? -1 : 0;
}

void ShowMouseCursor(bool shown) {
    if (S().started) pw::SetCursorVisible(shown);
}

void DrawToBackScreen() {}

// The clear waits for the next use of the back screen: a frame that begins with an opaque image over
// the whole screen never needs it.
void ClearBackScreen() { S().clearPending = true; }

// Frames are due at whole milliseconds from the start of a one-second window: frame n of the
// window at n * 1000 / 60, so the frames of a second take exactly one second. The wait comes before
// the present, so frames reach the window at their due times whatever each took to draw.
void Flip() {
    detail::State& s = S();
    if (!s.started) return;
    ++s.flips;
    using platform::base::TimeGetTime;
    uint32_t now = TimeGetTime();
    if (!s.pacing) {
        s.pacing = true;
        s.paceStart = now;
        s.pacedFrames = 0;
    }
    ++s.pacedFrames;
    uint32_t due = s.paceStart + s.pacedFrames * 1000u / kFrameRate;
    int32_t left = static_cast<int32_t>(due - now);  // signed: correct across the clock's wrap
    if (left < -static_cast<int32_t>(kPacingSlackMs)) {
        s.paceStart = now;
        s.pacedFrames = 0;
    } else if (left > 0) {
        platform::base::Sleep(static_cast<uint32_t>(left));
    }
    if (s.pacedFrames == static_cast<uint32_t>(kFrameRate)) {
        s.paceStart += 1000;
        s.pacedFrames = 0;
    }
    detail::Present();
    if (s.presentHook) s.presentHook();
}

int Random(int max) {
    if (max < 1) return 0;
    return static_cast<int>(S().random() % (static_cast<uint32_t>(max) + 1));
}

void SeedRandom(uint32_t seed) { S().random.seed(seed); }

std::FILE* OpenFile(const char* sjisPath, const char* mode) {
    if (!sjisPath) return nullptr;
    return platform::base::OpenRegularFile(platform::base::SystemPathToUtf8(sjisPath).c_str(), mode);
}

namespace seam {

uint64_t FlipCount() { return S().flips; }

void OnPresent(void (*hook)()) { S().presentHook = hook; }

platform::window::HWND Window() { return S().window; }

void Reset() {
    End();
    detail::State& s = S();
    s.title.clear();
    s.audioDriver = "sdl";
    s.mouseSource = nullptr;
    s.blend = Blend::None;
    s.blendParam = 255;
    s.brightness = 0xFFFFFF;
    s.transparent = 0;
    s.random.seed(12345u);
    s.closed = false;
    s.pacing = false;
    s.flips = 0;
    s.presentHook = nullptr;
    platform::input::ResetKeyState();
    platform::input::ResetMouseState();
    ClearBackScreen();
}

}  // namespace seam
}  // namespace kit
