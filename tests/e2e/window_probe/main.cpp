// The end-to-end test program: a Japanese title, a 320x240 client area, 120 frames (or the count in
// ARDEK_TEST_FRAMES), then it ends.
#include "Ardek.h"

#include <cstdlib>

namespace {
int g_frames = 0;
int g_limit = 120;
}  // namespace

int GameConfigure() {
    if (const char* n = std::getenv("ARDEK_TEST_FRAMES")) g_limit = std::atoi(n);
    WindowFacade->SetTitle("テスト窓 ゲーム");
    WindowFacade->SetClientSize(320, 240);
    return 0;
}

int GameLoad() { return 0; }

int GameFrame() { return ++g_frames >= g_limit ? 1 : 0; }

void GameRelease() {}
