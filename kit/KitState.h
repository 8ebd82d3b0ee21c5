// The kit's state, shared by its files. Internal to kit/; main thread.
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kit/Kit.h"
#include "kit/Seams.h"
#include "platform/audio/Audio.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/raster/Surface.h"
#include "platform/window/Window.h"

namespace platform::font {
struct Font;
}

namespace kit::detail {

struct ImageEntry {
    bool used = false;
    platform::raster::Surface pixels;  // A8R8G8B8
    // The pixels with the transparent colour's pixels made transparent, made when first drawn so.
    platform::raster::Surface keyed;
    uint32_t keyedFor = 0xFFFFFFFFu;  // colour the keyed copy was made for; none yet
    // Found with the keyed copy: whether its every pixel is wholly opaque or wholly transparent, and
    // then its opaque runs, row y's being the pairs (first, end) runs[rowRuns[y]..rowRuns[y + 1]).
    bool keyedBinary = false;
    std::vector<uint16_t> runs;
    std::vector<uint32_t> rowRuns;
};

// An image file decoded ahead on a worker thread (PreloadImage), for LoadImage to take.
struct ImagePreload {
    ~ImagePreload() {
        if (worker.joinable()) worker.join();
    }
    std::string path;  // as given (Shift-JIS)
    std::thread worker;
    bool ok = false;  // written by the worker, read after the join
    platform::raster::Surface pixels;
};

// A sound file decoded into its mixer buffer on a worker thread; the fields are the worker's until
// it is joined.
struct SoundDecode {
    ~SoundDecode() {
        if (worker.joinable()) worker.join();
    }
    std::thread worker;
    std::unique_ptr<platform::audio::Buffer> buffer;  // null when the file did not decode
    uint32_t rate = 0, blockAlign = 1, bytes = 0;
    int64_t loopStartMs = -1;  // the file's "LOOPSTART", -1 without
};

struct SoundEntry {
    bool used = false;
    // Still decoding: the loop points and the volume asked for meanwhile are applied, in order,
    // once it is joined (which the first play of it waits for).
    std::unique_ptr<SoundDecode> decode;
    std::vector<int> loopPoints;
    int volume = -1;                                  // none asked for
    std::unique_ptr<platform::audio::Buffer> buffer;  // null on a silent kit
    uint32_t rate = 0, blockAlign = 1, bytes = 0;
};

struct State {
    // Settings made before Start.
    std::string title = "";
    std::string audioDriver = "sdl";

    platform::window::HWND window = nullptr;
    bool started = false;
    bool closed = false;
    std::unique_ptr<platform::audio::Mixer> mixer;
    std::unique_ptr<platform::input::Keyboard> keyboard;
    std::unique_ptr<platform::input::Mouse> mouse;
    seam::MouseSource* mouseSource = nullptr;

    // Read and written through Screen(), which carries out a clear still pending.
    platform::raster::Surface screen{kScreenWidth, kScreenHeight, platform::raster::Format::X8R8G8B8};
    bool clearPending = false;
    Blend blend = Blend::None;
    int blendParam = 255;
    uint32_t brightness = 0xFFFFFF;   // 0xRRGGBB multiplier
    uint32_t transparent = 0x000000;  // 0xRRGGBB
    platform::font::Font* font = nullptr;

    std::vector<ImageEntry> images;
    std::vector<std::unique_ptr<ImagePreload>> preloads;
    std::vector<SoundEntry> sounds;
    std::mt19937 random{12345u};

    // Frame pacing (platform::base clock, milliseconds).
    bool pacing = false;
    uint32_t paceStart = 0;
    uint32_t pacedFrames = 0;
    uint64_t flips = 0;
    void (*presentHook)() = nullptr;
};

State& S();
// The back screen, cleared first where a clear is still pending.
platform::raster::Surface& Screen();

// Image table.
ImageEntry* ImageOf(Handle h);
// Presents the back screen in the window; ClosePresenter lets go of it before the window closes.
void Present();
void ClosePresenter();
// Releases every image, sound and the font (End).
void ReleaseImages();
void ReleaseSounds();
void ReleaseFont();
void OpenInput();
void CloseInput();

}  // namespace kit::detail
