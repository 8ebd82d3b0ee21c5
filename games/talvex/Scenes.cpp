// The scene machine: logo, title, ranking view, the start of a flight, the flight, the result
// after a stall or a crash, and the attract-mode demo.
#include "Ardek.h"
#include "Talvex.h"

int32_t Scene = kSceneLogo;
int32_t SceneTimer = 0;
int32_t Selection = 0;
int32_t FrameIndex = 0;
int32_t ReplayEndFrame = 0;
uint8_t Paused = 0, ReplayMode = 0, ReplayFromBoard = 0;
bool ResultSaved = false;

namespace {

bool Pressed(int key) { return InputFacade->GetKeyFrames(key) == 1; }
bool Held(int key) { return InputFacade->GetKeyFrames(key) > 0; }

void Label(int x, int y, int sy, int w, double scale) {
    DrawFacade->DrawRegionScaled(kTexLabels, x, y, 0, sy, w, 8, scale, 0);
}
void LabelCentered(int x, int y, int sy, int w, double scale) {
    DrawFacade->DrawRegionScaledCentered(kTexLabels, x, y, 0, sy, w, 8, scale, 0);
}

void PlayMusic(int sound) {
    SoundFacade->StopAll();
    SoundFacade->Play(sound, true);
}

void BackToTitleWithMusic() {
    CurrentResult = {0, 0, 0};
    Scene = kSceneTitle;
    SceneTimer = -32;
    Selection = 0;
    FrameIndex = 0;
    PlayMusic(kSndTitle);
}

void Logo() {
    const int t = SceneTimer;
    DrawFacade->DrawRegionScaledCentered(kTexLogo, 320, 240, 0, 0, 136, 106, 2.0, 0);
    for (int i = 0; i < 64; ++i) {
        const int a = GameRand.Next() % 106;
        const int b = GameRand.Next() % 136;
        DrawFacade->FillRectangle(184 + 2 * b, 134 + 2 * a, 2, 2, kClearColour);
    }
    if (t < 32) DrawBlack(255 - t * t / 4);
    else if (t >= 97 && t < 160) DrawBlack((t - 96) * (t - 96) / 16);
    else if (t >= 160) DrawBlack(255);
    if (++SceneTimer >= 192) BackToTitleWithMusic();
}

bool Title() {
    int32_t& t = SceneTimer;
    t += 1;
    if (Pressed(kKeyZ)) {
        switch (Selection) {
        case 0:
            ResetFlight();
            Scene = kSceneStartTransition;
            t = 0;
            FrameIndex = 0;
            ReplayMode = ReplayFromBoard = 0;
            PlayMusic(kSndFlight);
            break;
        case 1:
            Scene = kSceneRanking;
            t = 0;
            Selection = 0;
            FrameIndex = kBackRow;
            ReplayMode = ReplayFromBoard = 0;
            break;
        default: return true;
        }
    }
    if (Pressed(kKeyUp)) {
        Selection = (Selection + 2) % 3;
        t = 0;
    }
    if (Pressed(kKeyDown)) {
        Selection = (Selection + 1) % 3;
        t = 0;
    }
    if (Pressed(kKeyLeft) || Pressed(kKeyRight)) t = 0;
    if (t >= 600) {
        Scene = kSceneDemoLeadIn;
        t = 0;
        FrameIndex = 0;
        LoadDemo();
        StartReplay();
        ReplayEndFrame = kDemoFrames;
        ReplayMode = 1;
        ReplayFromBoard = 0;
    }
    DrawTitlePicture();
    LabelCentered(320, 300, 72, 58, 3.0);
    LabelCentered(320, 330, 8, 40, 3.0);
    LabelCentered(320, 360, 80, 50, 3.0);
    DrawCoinCursor(210, 300 + 30 * Selection, t);
    if (Held(kKeyX)) {
        DrawDim();
        DrawRankingBoard(0, Selection);
    }
    if (t < 0) DrawBlack(t * t / 4);
    return false;
}

void DemoLeadIn() {
    int32_t& t = SceneTimer;
    DrawTitlePicture();
    DrawBlack(t * t / 16);
    if (++t >= 64) {
        t = -32;
        Scene = kScenePlay;
    }
}

void StartTransition() {
    const int t = ++SceneTimer;
    if (t < 60) {
        DrawTitlePicture();
        DrawFacade->DrawRegionCentered(kTexPlane, 12 * t - 320, 400 - t, 0, 0, 72, 24, 0);
    } else {
        const int k = (60 - t) * 640 / 60;
        DrawFacade->DrawRegion(kTexTitle, k, 0, 0, 0, 640, 480, 0);
        DrawFacade->DrawRegion(kTexBack, k + 640, 0, 0, 0, 640, 480, 0);
        DrawFacade->DrawRegionRotatedDegrees(kTexPlane, 400 + (60 - t) * 320 / 60,
                                             ToInt32(340 - (340 - Flight.y) * (t - 60) / 60), 0, 0, 72, 24, -30.0, 0);
    }
    if (t >= 120) {
        Scene = kScenePlay;
        SceneTimer = 0;
    }
}

void Play() {
    SceneTimer += 1;
    if (Pressed(kKeyZ)) {
        if (ReplayMode) ReplayEndFrame = FrameIndex + 32;
        else Paused = !Paused;
    }
    const bool climb = Held(kKeyLeft) || Held(kKeyUp);
    const bool dive = Held(kKeyRight) || Held(kKeyDown);
    const FlightOutcome outcome = RunFlightFrame(!Paused, climb, dive);
    if (outcome != kFlying) {
        Scene = outcome;
        SceneTimer = outcome == kCrashed ? -64 : 0;
        ResultSaved = false;
        SoundFacade->StopAll();
    }
    DrawField();
    if (ReplayMode) {
        const int t = SceneTimer;
        if (t % 60 < 36) {
            if (ReplayFromBoard) LabelCentered(320, 240, 96, 35, 4.0);
            else LabelCentered(320, 240, 104, 25, 4.0);
        }
        if (t < 0) DrawBlack(-8 * t);
        if (FrameIndex >= ReplayEndFrame - 30) DrawBlack(240 + 8 * (FrameIndex - ReplayEndFrame));
        if (FrameIndex >= ReplayEndFrame) {
            if (!ReplayFromBoard && ReplayEndFrame == kDemoFrames) {
                Scene = kSceneLogo;
                SoundFacade->StopAll();
                SceneTimer = 0;
            } else {
                BackToTitleWithMusic();
            }
        }
    }
    if (Paused) {
        DrawDim();
        LabelCentered(320, 240, 40, 29, 4.0);
    }
}

// The mark of a place: new record for the first, ranked for the rest of the ten.
void PlaceMark(int x, int y, int place) {
    if (place == 0) Label(x, y, 64, 61, 2.0);
    else if (place > 0) Label(x, y, 48, 40, 2.0);
}

int64_t HeldAt(int64_t v, int64_t maximum) { return v > maximum ? maximum : v < 0 ? 0 : v; }

void ResultPanel(int t, int lift, bool all) {
    LabelCentered(320, 160 - lift, 56, 51, 2.0);
    Label(140, 220 - lift, 32, 20, 2.0);
    if (all || t > 30) {
        DrawNumberRightAligned(260, 220 - lift, CurrentResult.distance, kWhite, 999999, 2.0);
        DrawFacade->DrawRegionScaled(kTexLabels, 260, 220 - lift, 20, 32, 5, 8, 2.0, 0);
        DrawNumber(340, 220 - lift, static_cast<int32_t>(HeldAt(int64_t{CurrentResult.distance} * 100, kScoreMax)),
                   kWhite, 8, 99999999, 2.0);
        PlaceMark(440, 220 - lift, RankOf(1));
    }
    Label(140, 240 - lift, 24, 40, 2.0);
    if (all || t > 90) {
        DrawNumberRightAligned(260, 240 - lift, CurrentResult.coins, kWhite, 9999, 2.0);
        DrawNumber(340, 240 - lift, static_cast<int32_t>(HeldAt(int64_t{CurrentResult.coins} * 100000, kScoreMax)),
                   kWhite, 8, 99999999, 2.0);
        PlaceMark(440, 240 - lift, RankOf(2));
    }
    DrawFacade->FillRectangle(130, 275 - lift, 440, 3, kWhite);
    Label(140, 290 - lift, 16, 40, 2.0);
    if (all || t > 150) {
        DrawNumber(340, 290 - lift, CurrentResult.score, kWhite, 8, 99999999, 2.0);
        PlaceMark(440, 290 - lift, RankOf(0));
    }
}

void StallOrCrash() {
    int32_t& t = SceneTimer;
    const int kind = Scene;  // stall or crash, also in the frame that leaves for the title
    t += 1;
    if (Pressed(kKeyZ)) {
        if (t > 270) {
            PlayMusic(kSndTitle);
            Scene = kSceneBackToTitle;
            t = 0;
        } else if (t < 150) {
            t = 150;
        } else if (t < 210) {
            t = 270;
        }
    }
    // Saved once, in the first frame at 150 or later: a Z that jumps past 150 cannot skip it.
    if (!ReplayMode && t >= 150 && !ResultSaved) {
        ResultSaved = true;
        if (SaveProfile()) SaveFlightReplays();
    }
    const int32_t distance = CurrentResult.distance;
    DrawFacade->DrawRegion(kTexBack, 0, 0, distance, 0, 640, 480, 0);
    for (const Coin& c : Coins)
        if (c.active) DrawCoin(c);
    DrawFacade->DrawRegionRotatedDegrees(kTexPlane, 80, ToInt32(Flight.y + 16 * (kind - kSceneStall)), 0, 0, 72, 24,
                                         90.0 * (kind + 1), 0);
    DrawFacade->DrawRegion(kTexBack, 0, 448, distance, 448, 640, 32, 0);
    if (ReplayMode) DrawBlack(t * t / 16);
    else DrawDim();
    if (ReplayMode && t >= 63) {
        if (ReplayFromBoard) {
            Scene = kSceneTitle;
            PlayMusic(kSndTitle);
            t = -32;
            CurrentResult = {0, 0, 0};
            ReplayMode = ReplayFromBoard = 0;
        } else {
            Scene = kSceneLogo;
            SoundFacade->StopAll();
            t = 0;
            return;
        }
    }
    if (t < 0) {
        DrawFacade->FillRectangle(0, 0, 640, 480, DrawFacade->PackColor(255 - (t + 64) * (t + 64) / 16, 255, 255, 255));
        return;
    }
    if (ReplayMode) return;
    if (t < 210) {
        ResultPanel(t, 0, false);
    } else if (t < 270) {
        ResultPanel(t, 8 * (t - 210), true);
        DrawRankingBoard(8 * (270 - t), 0);
    } else {
        if (Pressed(kKeyLeft) || Pressed(kKeyUp)) Selection = (Selection + 2) % 3;
        if (Pressed(kKeyRight) || Pressed(kKeyDown)) Selection = (Selection + 1) % 3;
        DrawRankingBoard(0, Selection);
    }
}

void Ranking() {
    int32_t& t = SceneTimer;
    t += 1;
    bool replayStarted = false;
    if (Pressed(kKeyZ)) {
        Scene = kSceneBackToTitle;
        t = t > 60 ? 0 : 30 - t / 2;
        if (FrameIndex != kBackRow && LoadScoreReplay(Selection, FrameIndex)) {
            StartReplay();
            FrameIndex = 0;
            ReplayEndFrame = kLastFrameIndex;
            ReplayMode = ReplayFromBoard = 1;
            replayStarted = true;
        }
    }
    // Once Z has started a replay, FrameIndex is the replay's track index: no row may move it.
    if (!replayStarted) {
        if (Pressed(kKeyLeft)) Selection = (Selection + 2) % 3;
        if (Pressed(kKeyRight)) Selection = (Selection + 1) % 3;
        if (Pressed(kKeyUp)) FrameIndex = FrameIndex == 0 ? kBackRow : FrameIndex - 1;
        if (Pressed(kKeyDown)) FrameIndex = FrameIndex == kBackRow ? 0 : FrameIndex + 1;
    }
    DrawTitlePicture();
    DrawDim();
    DrawRankingBoard(t < 60 ? 8 * t - 480 : 0, Selection);
    LabelCentered(320, 410, 88, 25, 2.0);
    if (FrameIndex == kBackRow) DrawCoinCursor(280, 410, t);
    else DrawCoinCursor(120, 198 + 20 * FrameIndex, t);
}

void BackToTitle() {
    int32_t& t = SceneTimer;
    t += 1;
    if (t < 30) {
        DrawTitlePicture();
        DrawDim();
        DrawRankingBoard(-16 * t, Selection);
    }
    if (t >= 30) {
        Scene = kSceneTitle;
        t = 0;
        if (ReplayFromBoard) {
            StartReplay();
            Scene = kSceneStartTransition;
            PlayMusic(kSndFlight);
        }
        Selection = 0;
    }
}

}  // namespace

bool RunScene() {
    switch (Scene) {
    case kSceneLogo: Logo(); break;
    case kSceneDemoLeadIn: DemoLeadIn(); break;
    case kSceneBackToTitle: BackToTitle(); break;
    case kSceneRanking: Ranking(); break;
    case kSceneTitle: return Title();
    case kSceneStartTransition: StartTransition(); break;
    case kScenePlay: Play(); break;
    case kSceneStall:
    case kSceneCrash: StallOrCrash(); break;
    default: break;
    }
    return false;
}
