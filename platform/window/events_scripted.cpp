// The scripted event driver: events a test queued by pump number, delivered as the SDL driver
// delivers them. Close, activation, drops and mouse reports act on the most recently created window.
#include "platform/window/WindowState.h"

namespace platform::window {
namespace {

struct Scripted {
    uint32_t pump = 0;
    enum class Kind { Close, Activate, Key, Drop, Mouse } kind;
    bool flag = false;
    int code = 0;
    std::vector<std::string> names;
    RawMouseInput mouse;
};

struct Script {
    std::vector<Scripted> events;
    uint32_t pumpCount = 0;
};

Script& Sc() {
    static Script s;
    return s;
}

void Start() {
    State& s = S();
    ResetScript();
    s.scriptedFocus = true;
    s.queue.clear();
    s.lastPeekEmpty = true;
}

void Pump() {
    State& s = S();
    uint32_t now = Sc().pumpCount++;
    for (const Scripted& e : Sc().events) {
        if (e.pump != now) continue;
        NativeWindow* w = LatestWindow();
        switch (e.kind) {
        case Scripted::Kind::Close:
            if (w) Post(w, WM_CLOSE, 0, 0);
            break;
        case Scripted::Kind::Activate:
            s.scriptedFocus = e.flag;
            if (w) Post(w, WM_ACTIVATE, e.flag ? WA_ACTIVE : WA_INACTIVE, 0);
            break;
        case Scripted::Kind::Key:
            if (s.keyListener) s.keyListener(e.code, e.flag);
            break;
        case Scripted::Kind::Drop: {
            auto batch = std::make_unique<DropBatch>();
            batch->names = e.names;
            PostDrop(w, std::move(batch));
            break;
        }
        case Scripted::Kind::Mouse:
            if (w) PostMouse(w, e.mouse);
            break;
        }
    }
}

bool HasFocus(NativeWindow*, bool) { return S().scriptedFocus; }

void Add(Scripted e) { Sc().events.push_back(std::move(e)); }

}  // namespace

const EventDriver kScriptedEvents = {"scripted", "events queued by a test, by pump number", true, Start, Pump,
                                     HasFocus};

void ResetScript() {
    Sc().events.clear();
    Sc().pumpCount = 0;
}

void ScriptClose(uint32_t pump) { Add({pump, Scripted::Kind::Close}); }
void ScriptActivate(uint32_t pump, bool active) {
    Scripted e{pump, Scripted::Kind::Activate};
    e.flag = active;
    Add(e);
}
void ScriptKey(uint32_t pump, int sdlScancode, bool down) {
    Scripted e{pump, Scripted::Kind::Key};
    e.code = sdlScancode;
    e.flag = down;
    Add(e);
}
void ScriptDrop(uint32_t pump, const std::vector<std::string>& names) {
    Scripted e{pump, Scripted::Kind::Drop};
    e.names = names;
    Add(e);
}
void ScriptRawMouse(uint32_t pump, const RawMouseInput& m) {
    Scripted e{pump, Scripted::Kind::Mouse};
    e.mouse = m;
    Add(e);
}
uint32_t ScriptPumpCount() { return Sc().pumpCount; }

}  // namespace platform::window
