// The end-to-end test program: a Japanese title, a 320x240 client area; each frame a red
// rectangle, a green circle, a region of a yellow texture and a line of Japanese text on dark
// blue; 120 frames (or the count in ARDEK_TEST_FRAMES), then it ends.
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

int GameLoad() {
    DrawFacade->CreateBlankTexture(1, 32, 32, 0);
    DrawFacade->RenderToTexture(1);
    DrawFacade->ClearTarget(0xFFFFDD00);
    DrawFacade->RenderToScreen();
    DrawFacade->CreateFontWithFace(1, "ＭＳ ゴシック", 20, 0xFFFFFFFF);
    return 0;
}

int GameFrame() {
    DrawFacade->ClearTarget(0xFF102040);
    DrawFacade->FillRectangle(20, 20, 60, 40, 0xFFFF0000);
    DrawFacade->FillCircle(160, 60, 30, 0xFF00FF00);
    DrawFacade->DrawRegion(1, 240, 20, 0, 0, 32, 32, 0);
    DrawFacade->DrawText(1, 20, 120, "日本語のテキスト %d", g_frames % 10);
    return ++g_frames >= g_limit ? 1 : 0;
}

void GameRelease() {}
