// The four callbacks of Fendro: configuration, loading, the frame and release.
#include <ctime>
#include <iterator>

#include "Ardek.h"
#include "GameState.h"
#include "Random.h"
#include "Scenes.h"

namespace {

constexpr uint32_t kSlowMotionMs = 80;  // with TAB held: about 11 frames a second
constexpr int kScreenshotHold = 30;     // frames of space held before the one screenshot
constexpr int kPng = 3;

constexpr const char* kSounds[] = {"sound/gw.ogg", "sound/ufoAtc1.wav", "sound/ufoAtc2.wav", "sound/getP.wav",
                                   "sound/getB.wav"};

}  // namespace

int GameConfigure() {
    WindowFacade->SetTitle("Fendro");
    WindowFacade->SetIconByName("GAME_ICON");
    return 0;
}

int GameLoad() {
    DrawFacade->CreateFontOfSize(kFontSmall, 10, 0xFFFFFFFFu);
    DrawFacade->CreateFontOfSize(kFontText, 16, 0xFFFFFFFFu);
    DrawFacade->CreateFontOfSize(kFontLarge, 32, 0xFFFFFFFFu);
    DrawFacade->CreateFontOfSize(kFontHuge, 64, 0xFFFFFFFFu);
    DrawFacade->LoadTextureFile(kTexUfo, "image/ufo.png", 0xFF000000u, 0);  // opaque black keyed out
    for (int i = 0; i < static_cast<int>(std::size(kSounds)); ++i) SoundFacade->LoadSoundFile(i, kSounds[i], false);
    SoundFacade->Play(kSndMusic, true);
    TheRuntimeRandom.Seed(static_cast<uint32_t>(std::time(nullptr)));
    FrameNumber = 0;
    Scene = kSceneReset;
    return 0;
}

int GameFrame() {
    DrawFacade->ClearTarget(0xFF000000u);
    if (Scene == kSceneQuit) return 1;
    Scene = RunScene(Scene);
    if (KeyHeld(kKeyTab)) Sleep(kSlowMotionMs);
    if (KeyFrames(kKeySpace) == kScreenshotHold) DrawFacade->SaveScreenshot("screenshot.png", kPng);
    if (KeyPressed(kKeyEscape)) return 1;
    DrawFacade->DrawText(kFontRateLine, 0, 0, "%2.2f_%6d", SystemFacade->GetMeasuredFrameRate(), FrameNumber);
    ++FrameNumber;
    return 0;
}

void GameRelease() {}
