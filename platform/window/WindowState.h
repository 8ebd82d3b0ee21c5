// The state shared by the window files (windows, messages, the event drivers). Internal to
// platform/window; forward declarations only, so it brings no SDL header.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Seams.h"
#include "platform/window/Window.h"

struct SDL_Window;
struct SDL_Surface;

struct platform::window::NativeWindow {
    SDL_Window* sdl = nullptr;
    bool desktop = false;
    bool destroyed = false;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int x = 0, y = 0, outerW = 0, outerH = 0;
    WNDPROC proc = nullptr;
    bool acceptsDrops = false;
};

struct platform::window::NativeIcon {
    SDL_Surface* surface = nullptr;
};

struct platform::window::DropBatch {
    std::vector<std::string> names;  // CP932
};

namespace platform::window {

// A source of events: PeekMessageA pumps the selected one once a round of dispatching, and it posts
// what it saw (Post, PostDrop, PostMouse) and hands keys to the key listener.
struct EventDriver {
    const char* name;
    const char* description;
    bool testOnly;    // chosen only by name; message boxes are logged, never shown
    void (*start)();  // on selection
    void (*pump)();
    bool (*hasFocus)(NativeWindow* w, bool keyboard);  // keyboard, or mouse, focus of a live window
};
extern const EventDriver kSdlEvents;       // events_sdl.cpp
extern const EventDriver kScriptedEvents;  // events_scripted.cpp

struct ClassEntry {
    std::string name;
    WNDCLASSEXA wc;
};

struct State {
    std::vector<ClassEntry> classes;
    std::vector<std::unique_ptr<NativeWindow>> windows;
    std::deque<MSG> queue;
    std::deque<RawMouseInput> rawInputs;            // alive until the next pump
    std::vector<std::unique_ptr<DropBatch>> drops;  // alive until DragFinish
    std::map<std::string, std::unique_ptr<NativeIcon>> icons;
    NativeWindow desktopWindow;
    uint32_t lastError = 0;
    const EventDriver* driver = &kSdlEvents;
    bool lastPeekEmpty = true;
    bool scriptedFocus = true;  // the scripted driver's focus; a new window has it
    Failure failNext = Failure::None;
    std::vector<std::string> boxes;
    bool screenSaverAllowed = false;
    uint32_t lastScreenSaverAsk = 0;
    bool askedScreenSaver = false;
    KeyListener keyListener = nullptr;
    MouseListener mouseListener = nullptr;
    bool videoUp = false;
};

State& S();

// A window calls can act on: null for null, the desktop, HWND_TOPMOST or a destroyed window.
inline NativeWindow* Live(HWND h) {
    if (!h || h == HWND_TOPMOST || h->desktop || h->destroyed || !h->sdl) return nullptr;
    return h;
}

// Places the SDL window as its stored style and outer rectangle say: border, resizability, client
// size and position (window_sdl.cpp).
void PlaceWindow(NativeWindow* w);

// SDL's file-drop events on exactly while some live window takes dropped files (window_sdl.cpp).
// SDL tells the desktop that its windows take drops (XdndAware on X11) while those events are on, so
// they are off whenever a window is made, and a window that refuses drops never advertises them.
void UpdateDropEvents();

// The most recently created window still alive; null when none.
NativeWindow* LatestWindow();
void Post(HWND h, uint32_t m, WPARAM w, LPARAM l);
// Posts WM_DROPFILES with the batch, where the window accepts drops and the batch is not empty.
void PostDrop(HWND h, std::unique_ptr<DropBatch> batch);
// One mouse report: handed to the mouse listener, then posted as WM_INPUT (kept until the next pump).
void PostMouse(HWND h, const RawMouseInput& m);
// Sends WM_SYSCOMMAND/SC_SCREENSAVE to the latest window about once a second (window_sdl.cpp).
void AskScreenSaver();
// Forgets the scripted events and the pump count (events_scripted.cpp).
void ResetScript();

}  // namespace platform::window
