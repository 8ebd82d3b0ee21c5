#include "Scenes.h"

#include "Ardek.h"
#include "Enemy.h"
#include "GameState.h"
#include "HighScores.h"
#include "Player.h"
#include "StageMap.h"
#include "Status.h"

#include <cmath>

namespace {
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0x00FFFFFFu;  // white, alpha added per use

void Sky() { DrawFacade->DrawRegion(kTexSky, 0, 0, 0, 0, 400, 225, 0); }
void Logo() { DrawFacade->DrawRegionCentered(kTexLogo, 200, 112, 0, 0, 256, 128, 0); }
void TitleImage() { DrawFacade->DrawRegionCentered(kTexTitle, 200, 64, 0, 0, 256, 128, 0); }
void Credit() { DrawFacade->DrawRegionCentered(kTexCreators, 216, 112, 0, 0, 256, 64, 0); }

void Bars(int h = 32) {
    DrawFacade->FillRectangle(0, 0, 400, h, kOpaqueBlack);
    DrawFacade->FillRectangle(0, 225 - h, 400, h, kOpaqueBlack);
}

// Two walkers of the resting-walker type pacing on the spot.
void Walkers(int t) {
    int srcX = 128 + 32 * ((t % 24) / 8);
    DrawFacade->DrawRegionCentered(kTexChara, 64, 96, srcX, 96, 32, 32, 0);
    DrawFacade->DrawRegionCentered(kTexChara, 64, 128, srcX, 96, 32, 32, 0);
}

uint32_t WhiteWithAlpha(int a) { return static_cast<uint32_t>(a) << 24 | kWhite; }

void Opacity(int texture, int a) { DrawFacade->SetTextureOpacity(texture, a); }

void PlayField() {
    DrawBackground();
    DrawStageMap();
    ThePlayer.Draw(Camera);
}
}  // namespace

void RunOpening() {
    const int t = SceneTimer;
    if (t < 60) {
        Opacity(kTexLogo, Grow(t, 60));
        Logo();
        Opacity(kTexLogo, 255);
    } else if (t < 90) {
        Logo();
    } else if (t < 150) {
        uint32_t c = WhiteWithAlpha(Grow(t - 90, 60));
        DrawFacade->PushTextureCornerColor(kTexSky, c);
        DrawFacade->PushTextureCornerColor(kTexSky, c);
        DrawFacade->PushTextureCornerColor(kTexSky, kWhite);
        DrawFacade->PushTextureCornerColor(kTexSky, kWhite);
        Sky();
        Logo();
        Bars();
    } else if (t < 210) {
        uint32_t c = WhiteWithAlpha(Rise(t - 150, 60));
        DrawFacade->PushTextureCornerColor(kTexSky, 0xFFFFFFFFu);
        DrawFacade->PushTextureCornerColor(kTexSky, 0xFFFFFFFFu);
        DrawFacade->PushTextureCornerColor(kTexSky, c);
        DrawFacade->PushTextureCornerColor(kTexSky, c);
        Sky();
        DrawFacade->SetTextureTint(kTexSky, 0xFFFFFFFFu);
        Logo();
        Bars();
    } else if (t < 240) {
        Sky();
        Logo();
        Bars();
    } else if (t < 300) {
        Sky();
        Opacity(kTexLogo, Shrink(t - 240, 60));
        Logo();
        Opacity(kTexLogo, 255);
        Bars();
    } else if (t < 360) {
        Sky();
        int a = Grow(t - 300, 60);
        Opacity(kTexCreators, a);
        Opacity(kTexChara, a);
        Credit();
        Walkers(t);
        Opacity(kTexCreators, 255);
        Opacity(kTexChara, 255);
        Bars();
    } else if (t < 420) {
        Sky();
        Credit();
        Walkers(t);
        Bars();
    } else if (t < 480) {
        Sky();
        int a = Shrink(t - 420, 60);
        Opacity(kTexCreators, a);
        Opacity(kTexChara, a);
        Credit();
        Walkers(t);
        Opacity(kTexCreators, 255);
        Opacity(kTexChara, 255);
        double f = 1.0 - (t - 420) / 60.0;
        Bars(static_cast<int>(f * f * 32));
    } else if (t < 600) {
        Sky();
        Opacity(kTexTitle, Grow(t - 480, 120));
        TitleImage();
        Opacity(kTexTitle, 255);
    } else {
        Sky();
        TitleImage();
        SceneTimer = 0;
        Scene = kSceneTitle;
    }
}

void RunTitle() {
    Sky();
    TitleImage();
    if ((SceneTimer / 30) % 2 == 0) DrawFacade->DrawRegionCentered(kTexMenu, 200, 176, 0, 0, 256, 64, 0);
    if (InputFacade->GetKeyFrames(kKeyZ) == 1) {
        Scene = kSceneStageIntro;
        SceneTimer = 0;
        SoundFacade->Play(kSndSelect, false);
    }
}

void StartNewGame() {
    Score = 0;
    UpdateLevel();
    UpdateSpawnInterval();
    TheStageMap.ChooseStage();
    int32_t x = 0, y = 0;
    TheStageMap.RandomSpawnCell(&x, &y);
    ResetPlayer(x, y);
    SetCamera(x, y);
    UpdateTileScroll();
    SoundFacade->SetFrequency(kSndBgm, static_cast<uint32_t>(MusicFrequency));
}

void RunStageIntro() {
    const int t = SceneTimer;
    if (t < 60) {
        int a = Shrink(t, 60);
        Opacity(kTexSky, a);
        Opacity(kTexTitle, a);
        Sky();
        TitleImage();
        Opacity(kTexSky, 255);
        Opacity(kTexTitle, 255);
    } else if (t == 60) {
        StartNewGame();
    } else if (t < 180) {
        DrawGlyphTextCentered("HIGH SCORES", 32);
        for (int p = 0; p < kHighScoreCount; ++p) DrawHighScoreRow(p);
        DrawGlyphTextCentered("READY", 112);
        DrawGlyphLegend();
    } else if (t < 300) {
        static constexpr int kFaded[] = {kTexSky, kTexTree, kTexChip, kTexChara};
        int a = Grow(t - 180, 120);
        for (int n : kFaded) Opacity(n, a);
        PlayField();
        for (int n : kFaded) Opacity(n, 255);
    } else {
        PlayField();
        SoundFacade->Play(kSndBgm, true);
        SceneTimer = 0;
        FrameCounter = -1;
        Scene = kScenePlay;
    }
}

void RunPlay() {
    bool keep = ThePlayer.Update(TheStageMap);
    EaseHealthGauge();
    UpdateEnemies(TheStageMap);
    UpdateItems(TheStageMap);
    FollowCamera();
    UpdateTileScroll();
    int32_t h = ThePlayer.health;
    HealthGauge.target = h < 0 ? 0 : h > HealthGauge.maximum ? HealthGauge.maximum : h;

    PlayField();
    for (int32_t i : EnemyPool.active) EnemyPool.records[i].Draw(Camera);
    for (int32_t i : ItemPool.active) ItemPool.records[i].Draw(Camera);
    DrawStatusPanel();
    DrawScore(310, 8);

    SpawnEnemies();

    if (!keep || GameTimer > kGameTimerLimit) {
        SceneTimer = 0;
        Scene = kSceneGameOver;
        SoundFacade->Stop(kSndBgm);
        SoundFacade->Play(kSndGameOver, false);
    }
    UpdateLevel();
    UpdateSpawnInterval();
    GameTimer += Level / 2 > 1 ? Level / 2 : 1;
}

void RunGameOver() {
    const int t = SceneTimer;
    if (t < 240) {
        const int sx = ScreenX(ThePlayer.x, Camera), sy = ScreenY(ThePlayer.y, Camera);
        int r = 24;
        if (t < 120) {
            r = static_cast<int>(std::sqrt(static_cast<double>(sx) * sx + static_cast<double>(sy) * sy) *
                                 (1.0 - t / 120.0)) +
                24;
        } else if (t >= 180) {
            double f = 1.0 - (t - 180) / 60.0;
            r = static_cast<int>(f * f * 24);
        }
        DrawFacade->RenderToTexture(kTexIris);
        DrawFacade->FillRectangle(0, 0, 400, 225, kOpaqueBlack);
        DrawFacade->FillCircle(sx, sy, r, 0xFFFFFFFFu);
        DrawFacade->RenderToTexture(kTexFrame);
        DrawBackground();
        DrawStageMap();
        if (ThePlayer.health <= 0) ThePlayer.Draw(Camera);
        else DrawFacade->DrawRegionCentered(kTexChara, sx, sy, 0, 160, 32, 32, (t / 6) % 2);
        DrawFacade->SetBlendMode(3);
        DrawFacade->DrawRegion(kTexIris, 0, 0, 0, 0, 400, 225, 0);
        DrawFacade->SetBlendMode(0);
    } else if (t < 360) {
        DrawGlyphTextCentered("GAME OVER", 112);
    } else {
        DrawGlyphTextCentered("GAME OVER", 112);
        Scene = kSceneResult;
        UpdateHighScores(Score);
        SceneTimer = 0;
    }
}

void RunResult() {
    if (FrameCounter > 61 && InputFacade->GetKeyFrames(kKeyZ) == 1) FrameCounter = 0;
    const int f = FrameCounter;
    if (f < 60) {
        Opacity(kTexSky, Grow(f, 60));
        Sky();
        Opacity(kTexSky, 255);
    } else if (f == 60) {
        Sky();
        EnemyPool.Refill();
        ItemPool.Refill();
        KillCount = 0;
        GameTimer = 0;
        FrameCounter = 0;
        Scene = kSceneOpening;
        SceneTimer = 479;
    } else {
        DrawGlyphTextCentered("YOUR SCORE", 104);
        DrawScore(164, 112);
        DrawGlyphTextCentered("PUSH Z RETURN", 128);
    }
}

void RunScene() {
    switch (Scene) {
    case kSceneOpening: RunOpening(); break;
    case kSceneTitle: RunTitle(); break;
    case kSceneStageIntro: RunStageIntro(); break;
    case kScenePlay: RunPlay(); break;
    case kSceneGameOver: RunGameOver(); break;
    default: RunResult(); break;
    }
}
