// Stand-ins for the facades a game calls, installed in the facade globals for the life of a Facades
// object: keys set by the test, every sound and drawing call recorded (tests/support/Recording*).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "library/Ardek.h"
#include "tests/support/Format.h"
#include "tests/support/Installed.h"
#include "tests/support/KeyInput.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/WindowLog.h"

namespace sorvin_test {

using game_test::KeyInput;

using SoundLog = game_test::RecordingSound;
using DrawLog = game_test::RecordingDraw;

class WindowStub : public game_test::WindowLog {
public:
    HWND GetHandle() override { return nullptr; }
    int SetClientSize(int w, int h) override;
};

class Facades {
public:
    Facades();
    ~Facades();
    Facades(const Facades&) = delete;
    Facades& operator=(const Facades&) = delete;

    KeyInput input;
    SoundLog sound;
    DrawLog draw;
    WindowStub window;

private:
    game_test::Installed<ArdekInputPub> inputSlot_{InputFacade, &input};
    game_test::Installed<ArdekSoundPub> soundSlot_{SoundFacade, &sound};
    game_test::Installed<ArdekDrawPub> drawSlot_{DrawFacade, &draw};
    game_test::Installed<ArdekWindowPub> windowSlot_{WindowFacade, &window};
    FileIOManagement* oldFiles_;
    FileIOManagement* files_ = nullptr;
};

using game_test::Format;

}  // namespace sorvin_test
