#include "Scenes.h"

#include "Ardek.h"
#include "Creatures.h"
#include "GameState.h"
#include "Ufo.h"

namespace {

constexpr int32_t kHardHold = 80;  // Z held longer than this on the title: a hard round
constexpr ArgbColor kPlanetColour = 0xF9438999u, kHardPlanetColour = 0xF1994321u;

void DrawFar() {
    DrawFacade->SetBlendMode(kBlendAlpha);
    DrawFacade->SetBlendMode(kBlendAdd);
    for (const Effect& e : EffectTable)
        if (!e.IsNear()) e.Draw();
    DrawFacade->SetBlendMode(kBlendAlpha);
    for (const Creature& c : CreatureTable)
        if (!c.IsNear()) c.Draw();
}

void DrawNear() {
    for (const Creature& c : CreatureTable)
        if (c.IsNear()) c.Draw();
    DrawFacade->SetBlendMode(kBlendAdd);
    for (const Effect& e : EffectTable)
        if (e.IsNear()) e.Draw();
    DrawFacade->SetBlendMode(kBlendAlpha);
}

}  // namespace

int32_t ResetScene() {
    Hard = false;
    ReadyTimer = kReadyFrames;
    RoundTimer = kRoundFrames;
    ResultTimer = kResultFrames;
    PeopleCaught = BombsCaught = 0;
    return kSceneTitle;
}

int32_t TitleScene() {
    DrawFacade->DrawTextColored(kFontHuge, 64, 64, Hard ? 0xFFFF99AAu : 0xFF9999FFu, "Fendro");
    DrawFacade->DrawText(kFontSmall, 480, 460, "Velmora/Fendro");
    if (FrameNumber % 40 > 20) DrawFacade->DrawText(kFontLarge, 128, 256, "Zキーでスタート");
    DrawFacade->DrawText(kFontLarge, 128, 360, "Xキーで終了");
    if (KeyReleased(kKeyZ)) return kSceneNewGame;  // with Hard as it was in the frame before
    Hard = KeyFrames(kKeyZ) > kHardHold;
    return KeyPressed(kKeyX) ? kSceneQuit : kSceneTitle;
}

int32_t NewGameScene() {
    ResetUfo();
    InitializeCreatureTable();
    InitializeEffectTable();
    return kScenePlay;
}

int32_t PlayScene() {
    ControlUfo();
    MoveUfo();
    for (Creature& c : CreatureTable) c.Update();
    for (Effect& e : EffectTable) e.Update();
    FollowCamera();

    // Back to front: what lies on the hidden half, the planet, what lies on the near half.
    DrawFar();
    DrawFacade->FillCircle(kCentreX, kCentreY, static_cast<int>(kPlanetRadius),
                           Hard ? kHardPlanetColour : kPlanetColour);
    DrawNear();
    DrawUfo();

    if (ReadyTimer != 0 || RoundTimer != 0) {
        DrawFacade->DrawText(kFontText, 100, 430, "Zキーで人々（緑）を吸い込んでしまおう！");
        DrawFacade->DrawText(kFontText, 100, 450, "爆弾（赤）には気を付けろ！");
    }
    if (ReadyTimer > 0) {
        // A grey glow shrinking from nine times its size and fading in; blending stays additive
        // for the rest of the frame.
        DrawFacade->DrawText(kFontHuge, 300, 100, "READY!");
        DrawFacade->SetBlendMode(kBlendAdd);
        DrawFacade->DrawRegionCentered(kTexUfo, 320, 100, 0, 0, 64, 64, 0);
        DrawFacade->SetTextureTint(kTexUfo, DrawFacade->PackColor(240 - 3 * ReadyTimer, 155, 155, 155));
        DrawFacade->DrawRegionScaledCentered(kTexUfo, 320, 100, 0, 0, 64, 64, ReadyTimer / 10.0 + 1.0, 0);
        --ReadyTimer;
        return kScenePlay;
    }
    if (RoundTimer > 0) {
        SpawnCreatures();
        DrawFacade->DrawText(kFontLarge, 400, 50, "%d,%02d", RoundTimer / 60, RoundTimer % 60);
        --RoundTimer;
        return kScenePlay;
    }
    if (ResultTimer > 0) {
        if (ResultTimer < 250) DrawFacade->DrawText(kFontLarge, 100, 100, "吸い込んだ人々：%d", PeopleCaught);
        if (ResultTimer < 190) DrawFacade->DrawText(kFontLarge, 100, 140, "吸い込んだ爆弾：%d", BombsCaught);
        if (ResultTimer < 120) DrawFacade->DrawText(kFontLarge, 100, 190, "スコア：%d", PeopleCaught - BombsCaught);
        --ResultTimer;
        return kScenePlay;
    }
    return kSceneReset;
}

int32_t RunScene(int32_t scene) {
    switch (scene) {
    case kSceneTitle: return TitleScene();
    case kSceneNewGame: return NewGameScene();
    case kScenePlay: return PlayScene();
    default: return ResetScene();
    }
}
