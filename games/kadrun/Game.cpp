// The four callbacks of Kadrun. Every image and sound is a resource of the program itself.
#include "Ardek.h"
#include "Battle.h"
#include "GameState.h"
#include "Scenes.h"
#include "Soldier.h"

#include <cstdlib>
#include <ctime>

namespace {
constexpr const char* kFace = "ＭＳ ゴシック";
constexpr const char* kEffects[] = {"SE1", "SE2", "SE3", "SE4", "SE5", "SE6"};
}  // namespace

int GameConfigure() {
    WindowFacade->SetTitle("Kadrun");
    WindowFacade->SetIconByName("GAME_ICON");
    return 0;
}

int GameLoad() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The sheet's background is its top-left colour, keyed out.
    DrawFacade->LoadTextureResource(kTexSheet, nullptr, "TEXTURE", 0x00FFFFFFu, 0);
    DrawFacade->CreateFontWithFace(kFontText, kFace, 48, 0xFFFFFFFFu);
    DrawFacade->CreateFontWithFace(kFontHeading, kFace, 96, 0xFFFFFF00u);
    SoundFacade->LoadSoundResource(kSndMusic, nullptr, "BGM");
    for (int i = 0; i < 6; ++i) SoundFacade->LoadSoundResource(kSndCursor + i, nullptr, kEffects[i]);
    SoundFacade->SetVolume(kSndMusic, 100);
    return 0;
}

int GameFrame() { return RunFrame(); }

void GameRelease() {
    ReleaseWeapons();
    Obstacles.clear();
    Pickups.clear();
}
