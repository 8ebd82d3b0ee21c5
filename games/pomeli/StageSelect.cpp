#include "StageSelect.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "ClearData.h"
#include "Resources.h"
#include "Title.h"
#include "kit/Kit.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// The names the music box shows for MusicTrack 0, 1, 2.
const char* const kTrackNames[] = {"むおん", "霞沼の森　かすぬまのもり", "Pomeli　pomeli"};
constexpr int kTracks = 2;

// The walker sitting below the buttons once world 1 is cleared: part, position, angle.
struct SittingPart {
    int part, x, y;
    double angle;
};
const SittingPart kSitting[] = {
    {5, 235, 428, -kPi / 2}, {4, 246, 428, -kPi / 2}, {3, 246, 400, 0}, {1, 240, 414, -kPi / 8}, {6, 236, 378, 0}};
}  // namespace

GameMode* NewStageSelectScreen(int world) { return new (std::nothrow) GameStageSelect(world); }

GameStageSelect::GameStageSelect(int world) {
    kit::SetTransparentColour(0, 0, 0);
    World = world;
    MusicCooldown = 0;
}

bool GameStageSelect::LastButtonOpen() const {
    for (int i = 0; i < 5; ++i)
        if (ClearFlags[10 * World + i] == 0) return false;
    return true;
}

bool GameStageSelect::WorldOneCleared() {
    for (int i = 0; i < kButtons; ++i)
        if (ClearFlags[i] == 0) return false;
    return true;
}

int GameStageSelect::Update() {
    Draw();
    if (State == kFadeIn) {
        FadeIn();
    } else if (State == kSwitchWorld) {
        // The world flips in the first frame, then the screen fades in again.
        if (FadeCounter == 1) World = 1 - World;
        FadeIn();
    } else if (State == kSelect) {
        int r = Cursor.Update(false);
        int x = Cursor.MouseX, y = Cursor.MouseY;
        if (r == FairyCursor::kLeftHeld) {
            if (InCorner(x, y)) State = kBack;
            for (int i = 0; i < kButtons; ++i) {
                if (i == kButtons - 1 && !LastButtonOpen()) continue;
                if (InButton(i, x, y)) {
                    State = kModeStageWorld1 + 10 * World + i;
                    PlayEffect(kSeConfirm);
                }
            }
            if (WorldOneCleared() && InWorldSwitch(x, y)) State = kSwitchWorld;
            if (InMusicBox(x, y) && MusicCooldown <= 0) {
                if (MusicTrack != 0) kit::StopSound(Music[MusicTrack - 1]);
                MusicTrack = (MusicTrack + 1) % (kTracks + 1);
                if (MusicTrack != 0) kit::PlaySound(Music[MusicTrack - 1], kit::Play::Loop);
                MusicCooldown = kMusicCooldown;
            }
        }
        if (MusicCooldown > 0) MusicCooldown -= 1;
        PutSpark();
        PutTrail();
    } else if (State == kBack) {
        if (FadeOut()) return kModeTitle;
    } else if (State >= kModeStageWorld1) {
        if (FadeOut()) return State;
    }
    FrameCounter += 1;
    return kModeStay;
}

int GameStageSelect::Draw() {
    int x = Cursor.MouseX, y = Cursor.MouseY;
    bool onButton = false;
    for (int i = 0; i < kButtons; ++i) {
        if (i == kButtons - 1 && !LastButtonOpen()) continue;
        int s = 10 * World + i;
        bool on = InButton(i, x, y);
        kit::DrawImage(96 + 64 * i, 160, StageIcons[on ? 1 : 0], true);
        if (!on) continue;
        onButton = true;
        kit::DrawImage(32, 320, Glyphs[World + 1], true);
        kit::DrawImage(72, 320, Glyphs[11], true);
        kit::DrawImage(112, 320, Glyphs[i + 1], true);
        if (ClearFlags[s] == 1) {
            kit::DrawImage(32, 360, Captions[4], true);
            // Formatted into a bounded buffer: a time read from the file may be any finite double,
            // and the largest takes 312 characters, so every time fits whole.
            char time[400];
            std::snprintf(time, sizeof time, "タイム：%.2f びょう", ClearTimes[s]);
            kit::DrawText(32, 450, kit::Colour(255, 255, 255), "%s", time);
        }
        if (HoveredButton != i + 1) PlayEffect(kSeHover);
        HoveredButton = i + 1;
    }
    if (!onButton) HoveredButton = 0;
    if (InCorner(x, y)) kit::DrawImage(32, 400, Captions[3], true);
    kit::DrawImage(32, 32, Captions[1], true);
    kit::DrawImage(320, 320, Captions[World == 0 ? 2 : 5], true);
    kit::DrawImageCentred(608, 32, 1.5, 0.0, StageIcons[2], true);
    for (EfectData& e : Effects)
        if (e.Active) e.Update(0, 0);
    int track = MusicTrack >= 0 && MusicTrack <= kTracks ? MusicTrack : 0;
    kit::DrawText(320, 440, kit::Colour(255, 255, 255), "なう ♪");
    kit::DrawText(400, 440, kit::Colour(255, 255, 255), "%s", kTrackNames[track]);
    if (WorldOneCleared()) {
        for (const SittingPart& p : kSitting) kit::DrawImageCentred(p.x, p.y, 2.0, p.angle, WalkerParts[p.part], true);
        kit::DrawImageCentred(230, 406, 2.0, std::sin(FrameCounter * 0.01) / 5, WalkerParts[2], true);
    }
    return 0;
}
