#include "tests/support/Headless.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Seams.h"
#include "platform/window/Seams.h"

namespace game_test {
namespace {

namespace pw = platform::window;

volatile sig_atomic_t g_terminated = 0;
struct sigaction g_oldTerm;

// SDL turns SIGTERM into a quit event of its own driver, which the scripted driver never pumps; a
// handler of ours is kept by SDL (it only takes a signal left at its default). The handler resets
// itself, so a second SIGTERM ends the program at once.
void OnTerm(int) { g_terminated = 1; }

// Frames a program may run after the watch closed its window.
constexpr uint32_t kFramesAfterClose = 60;

}  // namespace

// The installed clock: the manual clock, with a look by the watch at every reading.
class Headless::Watch : public platform::base::TestClock {
public:
    explicit Watch(Headless& h) : h_(h) {}
    uint32_t Now() override {
        h_.Look();
        return h_.clock.Now();
    }
    void Sleep(uint32_t ms) override {
        h_.Look();
        h_.clock.Sleep(ms);
    }

private:
    Headless& h_;
};

Headless::Headless(HeadlessOptions options)
    : folder(options.name), clock(options.clockStart), options_(std::move(options)), main_(std::this_thread::get_id()) {
    for (const std::string& sub : options_.folders)
        if (mkdir(sub.c_str(), 0755) != 0) std::abort();
    for (const std::string& link : options_.links) {
        const std::string from = options_.linkFrom + "/" + link;
        if (symlink(from.c_str(), link.c_str()) != 0) std::abort();
    }
    pw::ResetForTest();
    pw::SelectEventDriver(options_.scriptedEvents ? "scripted" : "sdl");
    platform::input::ResetKeyState();
    platform::input::ResetMouseState();
    g_terminated = 0;
    struct sigaction term = {};
    term.sa_handler = OnTerm;
    term.sa_flags = SA_RESETHAND;
    sigemptyset(&term.sa_mask);
    sigaction(SIGTERM, &term, &g_oldTerm);
    if (options_.manualClock) {
        watch_ = new Watch(*this);
        platform::base::InstallTestClock(watch_);
    }
}

Headless::~Headless() {
    if (watch_) {
        platform::base::InstallTestClock(nullptr);
        delete watch_;
    }
    platform::input::ResetKeyState();
    platform::input::ResetMouseState();
    pw::ResetForTest();
    pw::SelectEventDriver("sdl");
    sigaction(SIGTERM, &g_oldTerm, nullptr);
}

Headless::Reraise::~Reraise() {
    if (!g_terminated) return;
    // The run has ended and said where, and its folder is gone; now the signal takes its course.
    std::fflush(stdout);
    std::fflush(stderr);
    raise(SIGTERM);
}

uint32_t Headless::Frame() const { return pw::ScriptPumpCount(); }

void Headless::Hold(uint32_t frame, int keyCode, uint32_t frames) {
    Press(frame, keyCode);
    Release(frame + frames, keyCode);
}
void Headless::Press(uint32_t frame, int keyCode) { platform::input::ScriptKeyCode(frame, keyCode, true); }
void Headless::Release(uint32_t frame, int keyCode) { platform::input::ScriptKeyCode(frame, keyCode, false); }

std::string Headless::Where() const {
    std::string at = "at frame " + std::to_string(Frame());
    if (where) at += ": " + where();
    return at;
}

bool Headless::Terminated() { return g_terminated != 0; }

void Headless::Stop(const std::string& why) {
    if (!stopped_.empty()) return;
    stopped_ = why + ", " + Where();
    std::fprintf(stderr, "%s\n", stopped_.c_str());
    closedAt_ = Frame();
    pw::ScriptClose(closedAt_);
}

void Headless::Look() {
    if (std::this_thread::get_id() != main_ || looking_) return;
    looking_ = true;  // where() may read the clock itself
    if (!stopped_.empty()) {
        if (Frame() > closedAt_ + kFramesAfterClose) {
            std::fprintf(stderr, "the run did not end when its window closed: %s\n", stopped_.c_str());
            std::abort();
        }
    } else if (g_terminated) {
        Stop("stopped by SIGTERM");
    } else if (options_.frameLimit && Frame() >= options_.frameLimit) {
        Stop("frame limit of " + std::to_string(options_.frameLimit) + " reached");
    }
    looking_ = false;
}

Frames::Frames(std::function<int()> step, std::function<std::string()> where)
    : step_(std::move(step)), where_(std::move(where)) {
    fail = [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
}

void Frames::At(int frame, std::function<void()> action) { actions_.emplace_back(frame, std::move(action)); }

int Frames::Next() {
    for (auto& [frame, action] : actions_)
        if (frame == count_) action();
    ++count_;
    return step_();
}

void Frames::Run(int n) {
    for (int i = 0; i < n && !Headless::Terminated(); ++i) Next();
}

int Frames::Until(const std::function<bool()>& done, int limit, const std::string& what) {
    int n = 0;
    for (; n < limit && !done() && !Headless::Terminated(); ++n) Next();
    if (done()) return n;
    std::string message =
        Headless::Terminated() ? "stopped by SIGTERM" : "frame limit of " + std::to_string(limit) + " reached";
    message += " before " + what + ", at frame " + std::to_string(count_);
    if (where_) message += ": " + where_();
    fail(message);
    return n;
}

}  // namespace game_test
