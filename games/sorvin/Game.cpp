// The four callbacks of Sorvin: configuration, loading, the frame and release.
#include "Ardek.h"
#include "Enemy.h"
#include "GameState.h"
#include "HighScores.h"
#include "Scenes.h"
#include "StageMap.h"
#include "SystemCalls.h"

#include <cstdio>

namespace {
struct TextureFile {
    int number;
    const char* path;
    uint32_t colorKey;
};

// Only the logo keys out its top-left colour; the other images carry their own alpha.
constexpr TextureFile kTextures[] = {
    {kTexFont, "./data/font.png", 0},   {kTexLogo, "./data/logo.png", 0x00FFFFFFu}, {kTexSky, "./data/sky.png", 0},
    {kTexChip, "./data/chip.png", 0},   {kTexMenu, "./data/menu.png", 0},           {kTexChara, "./data/chara.png", 0},
    {kTexTitle, "./data/title.png", 0}, {kTexCreators, "./data/creators.png", 0},   {kTexHpBar, "./data/hpbar.png", 0},
    {kTexTree, "./data/tree.png", 0},
};

constexpr const char* kSounds[] = {
    "./data/attack.wav", "./data/damage.wav", "./data/explode.wav", "./data/fire.wav", "./data/get.wav",
    "./data/hit.wav",    "./data/jump.wav",   "./data/select.wav",  "./data/bgm1.ogg", "./data/bgm2.ogg",
};
}  // namespace

int GameConfigure() {
    Random = new MT19937();
    Random->Seed(BootMilliseconds());
    WindowFacade->SetTitle("Sorvin - Velmora");
    WindowFacade->SetClientSize(800, 450);
    WindowFacade->SetIconByName("ICON_ID");
    return 0;
}

int GameLoad() {
    DrawFacade->CreateBlankTexture(kTexFrame, 400, 225, 0);
    DrawFacade->CreateBlankTexture(kTexIris, 400, 225, 0);
    for (const TextureFile& t : kTextures) DrawFacade->LoadTextureFile(t.number, t.path, t.colorKey, 0);
    for (int i = 0; i < 10; ++i) SoundFacade->LoadSoundFile(i, kSounds[i], false);
    MusicFrequency = static_cast<int32_t>(SoundFacade->GetFrequency(kSndBgm));
    FastMusicFrequency = MusicFrequency + MusicFrequency / 8;
    bool loaded = LoadStages();
    // No stage with a cell to start on: the game cannot be played, so it ends after the box.
    bool playable = false;
    for (int s = 0; s < StageMap::kStages; ++s) playable = playable || TheStageMap.HasSpawnCell(s);
    if (!playable) {
        if (loaded) ShowStageErrorBox();
        EndRequested = true;
    }
    LoadScores();
    EnemyPool.Refill();
    ItemPool.Refill();
    HideCursor();
    return 0;
}

int GameFrame() {
    if (EndRequested) return 1;
    if (InputFacade->GetKeyFrames(kKeyEscape) > 0) return 1;
    DrawFacade->RenderToTexture(kTexFrame);
    DrawFacade->ClearTarget(0xFF000000u);
    RunScene();
    DrawFacade->RenderToScreen();
    DrawFacade->DrawRegionScaled(kTexFrame, 0, 0, 0, 0, 400, 225, 2.0, 0);
    ++FrameCounter;
    ++SceneTimer;
    return 0;
}

void GameRelease() {
    delete Random;
    Random = nullptr;
    SaveScores();
}
