// The message queue, dropped-file batches and the event-driver table.
#include <cstring>

#include "platform/window/WindowState.h"

namespace platform::window {
namespace {

// Event sources by name. "sdl" is the default; test-only entries are chosen only by name.
const EventDriver* const kDrivers[] = {&kSdlEvents, &kScriptedEvents};

}  // namespace

State& S() {
    static State s;
    return s;
}

NativeWindow* LatestWindow() {
    auto& ws = S().windows;
    for (auto it = ws.rbegin(); it != ws.rend(); ++it)
        if (!(*it)->destroyed) return it->get();
    return nullptr;
}

void Post(HWND h, uint32_t m, WPARAM w, LPARAM l) { S().queue.push_back(MSG{h, m, w, l}); }

void PostDrop(HWND h, std::unique_ptr<DropBatch> batch) {
    if (!h || !h->acceptsDrops || !batch || batch->names.empty()) return;
    HDROP d = batch.get();
    S().drops.push_back(std::move(batch));
    Post(h, WM_DROPFILES, reinterpret_cast<WPARAM>(d), 0);
}

void PostMouse(HWND h, const RawMouseInput& m) {
    State& s = S();
    if (s.mouseListener) s.mouseListener(m);
    s.rawInputs.push_back(m);
    Post(h, WM_INPUT, 0, reinterpret_cast<LPARAM>(&s.rawInputs.back()));
}

bool PeekMessageA(MSG* out) {
    State& s = S();
    if (s.queue.empty() && s.lastPeekEmpty) {
        // A new round of dispatching: pump the driver once.
        s.rawInputs.clear();
        s.driver->pump();
        AskScreenSaver();
    }
    if (s.queue.empty()) {
        s.lastPeekEmpty = true;
        return false;
    }
    s.lastPeekEmpty = false;
    if (out) *out = s.queue.front();
    s.queue.pop_front();
    return true;
}

bool TranslateMessage(const MSG*) { return false; }

LRESULT DispatchMessageA(const MSG* m) {
    if (!m || !m->hwnd) return 0;
    if (m->hwnd->destroyed) return 0;
    return CallWindowProcedure(m->hwnd, m->message, m->wParam, m->lParam);
}

void PostMessageA(HWND h, uint32_t msg, WPARAM wp, LPARAM lp) { Post(h, msg, wp, lp); }

void DragAcceptFiles(HWND h, bool accept) {
    if (!h || h->desktop) return;
    h->acceptsDrops = accept;
    UpdateDropEvents();
}

uint32_t DragQueryFileA(HDROP d, uint32_t index, char* buffer, uint32_t size) {
    if (!d) return 0;
    if (index == 0xFFFFFFFFu) return static_cast<uint32_t>(d->names.size());
    if (index >= d->names.size()) return 0;
    const std::string& n = d->names[index];
    if (!buffer || size == 0) return static_cast<uint32_t>(n.size());
    size_t len = n.size() < size - 1 ? n.size() : size - 1;
    std::memcpy(buffer, n.data(), len);
    buffer[len] = '\0';
    return static_cast<uint32_t>(len);
}

void DragFinish(HDROP d) {
    auto& drops = S().drops;
    for (auto it = drops.begin(); it != drops.end(); ++it) {
        if (it->get() == d) {
            drops.erase(it);
            return;
        }
    }
}

void SetKeyListener(KeyListener l) { S().keyListener = l; }
void SetMouseListener(MouseListener l) { S().mouseListener = l; }

bool SelectEventDriver(const char* name) {
    if (!name) return false;
    for (const EventDriver* d : kDrivers) {
        if (std::strcmp(d->name, name) != 0) continue;
        S().driver = d;
        if (d->start) d->start();
        return true;
    }
    return false;
}

const char* CurrentEventDriver() { return S().driver->name; }

bool HasKeyboardFocus(HWND h) {
    NativeWindow* w = Live(h);
    return w && S().driver->hasFocus(w, true);
}

bool HasMouseFocus(HWND h) {
    NativeWindow* w = Live(h);
    return w && S().driver->hasFocus(w, false);
}

}  // namespace platform::window
