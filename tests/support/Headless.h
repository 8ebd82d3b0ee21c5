// The headless harness every game's tests and benchmarks run on. A Headless guard, for its life:
// a work folder of its own (made the working folder), the manual clock, the scripted event driver
// and fresh key and mouse state; keys scripted by frame; and a watch that ends a run which would
// otherwise go on for ever. Stands on platform/ alone (no test framework), so benchmarks and the
// kit's tests use it as the library's games do; tests use Harness.h on top of it. Main thread.
//
// A frame of a whole-program run is one pump of the scripted driver (the library and the kit pump
// once a frame). The watch looks at each reading of the clock on the main thread: at the frame limit,
// or on SIGTERM, it closes the program's window so the run loop ends, and remembers where the run
// was. A program that keeps running 60 frames after that close is stopped with the message.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Clock.h"
#include "tests/support/GameFiles.h"

namespace game_test {

struct HeadlessOptions {
    // The work folder: /tmp/<name>_test_XXXXXX, with these folders made empty in it, and a link to
    // each of `links` (folders or files of `linkFrom`).
    std::string name = "game";
    std::vector<std::string> folders;
    std::string linkFrom;
    std::vector<std::string> links;
    // The manual clock, starting at this reading; off, the system clock runs and nothing is watched.
    bool manualClock = true;
    uint32_t clockStart = 5000;
    // The scripted event driver; off, SDL's own events of a real window (a benchmark of play).
    bool scriptedEvents = true;
    // Frames a whole-program run may take before the watch ends it; 0: no limit.
    uint32_t frameLimit = 20000;
};

class Headless {
public:
    explicit Headless(HeadlessOptions options = {});
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    // Frames of the whole-program run so far (pumps of the scripted driver).
    uint32_t Frame() const;
    // Key `keyCode` down from frame `frame` (pump) for `frames` frames. Hold keys longer than one
    // frame: the library reads key state once a frame.
    void Hold(uint32_t frame, int keyCode, uint32_t frames = 3);
    void Press(uint32_t frame, int keyCode);
    void Release(uint32_t frame, int keyCode);

    // Says where the run is (scene, timers), for the message of a stopped run; the frame number is
    // added by the harness.
    std::function<std::string()> where;
    // Why the watch ended the run, with where it was; empty when the program ended by itself.
    const std::string& Stopped() const { return stopped_; }
    // The frame limit or SIGTERM: the run loop is made to end, and `why` is kept.
    void Stop(const std::string& why);
    // Where the run is now, as the message of a stop says it.
    std::string Where() const;

    // Whether SIGTERM came while a harness was up.
    static bool Terminated();

private:
    // Destroyed last, after the work folder has gone: on SIGTERM the signal then takes its course.
    struct Reraise {
        ~Reraise();
    } reraise_;

public:
    WorkFolder folder;
    platform::base::ManualClock clock;

private:
    class Watch;
    void Look();

    HeadlessOptions options_;
    std::thread::id main_;
    std::string stopped_;
    uint32_t closedAt_ = 0;
    bool looking_ = false;
    Watch* watch_ = nullptr;
};

// Runs frames of a game's code without the run loop: each frame the actions scripted for it (keys,
// the mouse, anything), then `step`, which returns the frame's result. Until() fails the run at its
// limit through `fail`, with where the run was; it also ends on SIGTERM.
class Frames {
public:
    Frames(std::function<int()> step, std::function<std::string()> where = {});
    // Runs before frame `frame` (counted from 0, the next to run when Count() is 0).
    void At(int frame, std::function<void()> action);
    // One frame; its result.
    int Next();
    void Run(int n);
    // Runs frames until `done` holds (checked before each) or `limit` frames ran; the frames run.
    int Until(const std::function<bool()>& done, int limit, const std::string& what = "the condition");
    int Count() const { return count_; }
    // How a limit reached is reported; the default prints it to stderr.
    std::function<void(const std::string&)> fail;

private:
    std::function<int()> step_;
    std::function<std::string()> where_;
    std::vector<std::pair<int, std::function<void()>>> actions_;
    int count_ = 0;
};

}  // namespace game_test
