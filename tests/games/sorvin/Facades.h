// Recording stand-ins for the facades a game calls, installed in the facade globals for the life
// of a Facades object: keys set by the test, every sound and drawing call written to a log.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "library/Ardek.h"
#include "tests/support/Format.h"
#include "tests/support/Installed.h"
#include "tests/support/KeyInput.h"
#include "tests/support/WindowLog.h"

namespace sorvin_test {

using game_test::KeyInput;

class SoundLog : public ArdekSoundPub {
public:
    bool LoadSoundFile(int number, const char* path, bool stream) override;
    bool Play(int number, bool loop) override;
    bool IsPlaying(int number) override;
    void Stop(int number) override;
    uint32_t GetFrequency(int number) override;
    void SetFrequency(int number, uint32_t hz) override;

    std::vector<std::string> log;
    std::map<int, bool> playing;
    uint32_t frequency = 44100;
};

class DrawLog : public ArdekDrawPub {
public:
    int ClearTarget(DWORD colour) override;
    int SetBlendMode(int mode) override;
    int RenderToTexture(int n) override;
    int RenderToScreen() override;
    int LoadTextureFile(int n, const char* path, DWORD key, int threaded) override;
    int CreateBlankTexture(int n, int w, int h, int threaded) override;
    int FillRectangle(int x, int y, int w, int h, DWORD colour) override;
    int FillCircle(int x, int y, int radius, DWORD colour) override;
    int DrawRegion(int n, int x, int y, int srcX, int srcY, int w, int h, int mirror) override;
    int DrawRegionCentered(int n, int x, int y, int srcX, int srcY, int w, int h, int mirror) override;
    int DrawRegionScaled(int n, int x, int y, int srcX, int srcY, int w, int h, double scale, int mirror) override;
    int DrawRegionRotated(int n, int x, int y, int srcX, int srcY, int w, int h, double radians, int mirror) override;
    int SetTextureTint(int n, DWORD colour) override;
    int SetTextureOpacity(int n, int alpha) override;
    int PushTextureCornerColor(int n, DWORD colour) override;

    std::vector<std::string> log;
    // The entries that begin with `op`, in order.
    std::vector<std::string> Of(const std::string& op) const { return game_test::StartingWith(log, op); }
};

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
