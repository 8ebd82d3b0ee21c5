// The SDL event driver: SDL's window, key, mouse and drop events as messages.
#include <SDL.h>

#include "platform/base/Text.h"
#include "platform/window/WindowState.h"

namespace platform::window {
namespace {

std::unique_ptr<DropBatch> pendingDrop;  // the files of a drop until its SDL_DROPCOMPLETE

NativeWindow* FromSdlId(uint32_t id) {
    for (auto& w : S().windows)
        if (!w->destroyed && w->sdl && SDL_GetWindowID(w->sdl) == id) return w.get();
    return nullptr;
}

void Pump() {
    State& s = S();
    if (!s.videoUp) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            if (NativeWindow* w = LatestWindow()) Post(w, WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT: {
            NativeWindow* w = FromSdlId(e.window.windowID);
            if (!w) break;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Post(w, WM_CLOSE, 0, 0);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Post(w, WM_ACTIVATE, WA_ACTIVE, 0);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Post(w, WM_ACTIVATE, WA_INACTIVE, 0);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (s.keyListener && !e.key.repeat) s.keyListener(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: {
            NativeWindow* w = FromSdlId(e.type == SDL_MOUSEMOTION  ? e.motion.windowID
                                        : e.type == SDL_MOUSEWHEEL ? e.wheel.windowID
                                                                   : e.button.windowID);
            if (!w) break;
            RawMouseInput m;
            if (e.type == SDL_MOUSEMOTION) {
                m.dx = e.motion.xrel;
                m.dy = e.motion.yrel;
            } else if (e.type == SDL_MOUSEWHEEL) {
                m.wheel = e.wheel.y * 120;
            } else {
                // SDL numbers left, middle, right, x1, x2; the system's order is left, right, middle, 4, 5.
                static const int order[] = {-1, 0, 2, 1, 3, 4};
                int b = e.button.button < 6 ? order[e.button.button] : -1;
                if (b < 0) break;
                (e.type == SDL_MOUSEBUTTONDOWN ? m.buttonsDown : m.buttonsUp) |= 1u << b;
            }
            PostMouse(w, m);
            break;
        }
        case SDL_DROPBEGIN: pendingDrop = std::make_unique<DropBatch>(); break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                if (!pendingDrop) pendingDrop = std::make_unique<DropBatch>();
                pendingDrop->names.push_back(base::Utf8ToCp932(e.drop.file));
                SDL_free(e.drop.file);
            }
            break;
        case SDL_DROPCOMPLETE: {
            NativeWindow* w = FromSdlId(e.drop.windowID);
            PostDrop(w ? w : LatestWindow(), std::move(pendingDrop));
            break;
        }
        default: break;
        }
    }
}

bool HasFocus(NativeWindow* w, bool keyboard) {
    if (keyboard) return SDL_GetKeyboardFocus() == w->sdl;
    return SDL_GetMouseFocus() == w->sdl || SDL_GetKeyboardFocus() == w->sdl;
}

}  // namespace

const EventDriver kSdlEvents = {"sdl", "SDL's events of the real windows", false, nullptr, Pump, HasFocus};

}  // namespace platform::window
