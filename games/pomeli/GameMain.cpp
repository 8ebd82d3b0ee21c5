#include "GameMain.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "ClearData.h"
#include "Resources.h"

namespace {

// The pause button in the top-right corner, and the two buttons of the pause menu.
constexpr int kPauseButtonX = 576, kPauseButtonY = 64;
bool InLeftPauseButton(int x, int y) { return x > 40 && x < 280 && y > 136 && y < 264; }
bool InRightPauseButton(int x, int y) { return x > 360 && x < 600 && y > 136 && y < 264; }

// Drags: a cursor step between these (exclusive) sets the scroll velocity to 0.12 of it.
constexpr int kDragMin = 20, kDragMax = 60;
constexpr double kDragFactor = 0.12;
constexpr double kScrollFriction = 0.1;
constexpr double kFallLimit = 800;

double Friction(double v) {
    if (v > 0) return v - kScrollFriction < 0 ? 0 : v - kScrollFriction;
    if (v < 0) return v + kScrollFriction > 0 ? 0 : v + kScrollFriction;
    return v;
}

}  // namespace

GameMode* NewStageScreen(int stageNumber) { return new (std::nothrow) GameMain(stageNumber); }

GameMain::GameMain(int stageNumber) : StageNumber(stageNumber) {
    PauseImage = kit::MakeImage(kit::kScreenWidth, kit::kScreenHeight);
    LoadStage();
}

GameMain::~GameMain() { kit::DeleteImage(PauseImage); }

// The layers, then the walker at the start cells and every object at its cell's centre.
void GameMain::LoadStage() {
    if (!ReadStageFile(StageFileName(StageNumber).c_str(), TileLayer, ObjectLayer)) return;
    for (int i = 0; i < kCells; ++i) {
        if (ObjectLayer[i] != kStartMark) continue;
        int c = i / kMapSide, r = i % kMapSide;
        Hero.X = kCellSize * c;
        Hero.Y = kCellSize * r;
        if (kCellSize * r > 400) ScrollY -= kCellSize * r - 400;
        if (kCellSize * c > 400) ScrollX -= kCellSize * c - 400;
        Hero.X += ScrollX;
        Hero.Y += ScrollY;
    }
    for (int i = 0; i < kCells; ++i) {
        int v = ObjectLayer[i];
        if (v == 0) continue;
        int c = i / kMapSide, r = i % kMapSide;
        PlaceObject(kCellSize * c + 24, kCellSize * r + 24, kListObjects, v, v);
    }
}

int GameMain::Update() {
    if (State != kPause) {
        DrawStage();
        Hero.ProbeColor = kit::ReadPixel(static_cast<int>(Hero.X), static_cast<int>(Hero.Y + 48));
        Hero.Move(Cursor.MouseX - Cursor.PrevMouseX, Cursor.MouseY - Cursor.PrevMouseY);
        Draw();
        int r = Cursor.Update(false);
        ControlView(r);
    }
    switch (State) {
    case kFadeIn: FadeIn(); break;
    case kPause:
        kit::SetBlend(kit::Blend::None, 0);
        kit::DrawImage(0, 0, PauseImage, false);
        DrawFadeBox(128);
        kit::DrawImageCentred(320, 96, 1.0, 0.0, Captions[6], true);
        UpdatePauseMenu();
        break;
    case kLeave:
        if (FadeOut()) return StageNumber < kModeStageWorld2 ? kModeSelectWorld1 : kModeSelectWorld2;
        break;
    case kMiss:
        if (FadeOut()) return StageNumber;
        break;
    default: break;
    }
    FrameCounter += 1;
    return kModeStay;
}

void GameMain::DrawTiles(const kit::Handle* tiles) {
    for (int i = 0; i < kCells; ++i) {
        int t = TileLayer[i];
        // Only tiles 1..7 have an image; other values (the editor stores up to 17, a file anything)
        // draw nothing and so are not solid.
        if (t < kFirstTile || t > kLastTile) continue;
        int c = i / kMapSide, r = i % kMapSide;
        kit::DrawImage(static_cast<int>(kCellSize * c + ScrollX), static_cast<int>(kCellSize * r + ScrollY), tiles[t],
                       true);
    }
}

int GameMain::DrawStage() {
    const int w = World();
    kit::DrawImage(static_cast<int>(ScrollX / 12), -220, Backgrounds[2 * w], false);
    kit::DrawImage(static_cast<int>(ScrollX * 0.25), -220, Backgrounds[2 * w + 1], true);
    DrawTiles(MaskTiles);
    for (EfectData& e : Effects)
        if (e.Active) e.Draw(ScrollX, ScrollY);
    return 0;
}

int GameMain::Draw() {
    ObjectPass();
    DrawTiles(VisibleTiles);
    for (EnemyData& o : Objects)
        if (o.Active) o.Update(ScrollX, ScrollY, Hero.X, Hero.Y);
    kit::DrawImageCentred(608, 32, 1.5, 0.0, StageIcons[2], true);
    for (EfectData& e : Effects)
        if (e.Active) e.Update(ScrollX, ScrollY);
    return 0;
}

int GameMain::ControlView(int r) {
    const int buttons = kit::GetMouseButtons();
    if (r > 0) {
        if (r == FairyCursor::kLeftHeld && Cursor.MouseX > kPauseButtonX && Cursor.MouseY < kPauseButtonY) {
            kit::CopyScreenToImage(0, 0, kit::kScreenWidth, kit::kScreenHeight, PauseImage);
            State = kPause;
        }
        if (buttons & kit::kMouseRight) {
            PlaceObject(Cursor.MouseX - ScrollX, Cursor.MouseY - ScrollY, kListEffects, kLongLived, kLight);
            PlayEffect(kSeLight);
        }
        PutSpark();
    }
    PutTrail();
    if (buttons & kit::kMouseLeft) {
        int dx = Cursor.MouseX - Cursor.PrevMouseX;
        if (std::abs(dx) > kDragMin && std::abs(dx) < kDragMax) ScrollVX = kDragFactor * dx;
        int dy = Cursor.MouseY - Cursor.PrevMouseY;
        if (std::abs(dy) > kDragMin && std::abs(dy) < kDragMax) ScrollVY = kDragFactor * dy;
    }
    ScrollVX = Friction(ScrollVX);
    ScrollVY = Friction(ScrollVY);
    // The view does not carry the walker out past these screen lines.
    if ((Hero.X < 64 && ScrollVX < 0) || (Hero.X > 576 && ScrollVX > 0)) ScrollVX = 0;
    if ((Hero.Y < 96 && ScrollVY < 0) || (Hero.Y > 384 && ScrollVY > 0)) ScrollVY = 0;
    // The test comes before the step, so an offset may stand above 0 for one frame.
    if (ScrollX > 0) {
        ScrollX = 0;
        ScrollVX = 0;
    } else {
        ScrollX += ScrollVX;
        Hero.X += ScrollVX;
    }
    if (ScrollY > 0) {
        ScrollY = 0;
        ScrollVY = 0;
    } else {
        ScrollY += ScrollVY;
        Hero.Y += ScrollVY;
    }
    if (Hero.Y > kFallLimit) State = kMiss;
    return 0;
}

int GameMain::UpdatePauseMenu() {
    for (EfectData& e : Effects)
        if (e.Active && e.Kind != kLight) e.Update(ScrollX, ScrollY);
    const int mx = Cursor.MouseX, my = Cursor.MouseY;
    if (InLeftPauseButton(mx, my)) {
        kit::DrawImageCentred(160, 200, 1.0, 0.0, PanelFrames[0], true);
        kit::DrawImageCentred(480, 200, 1.0, 0.0, PanelFrames[1], true);
        if (HoveredButton != 2) {
            PlayEffect(kSeHover);
            HoveredButton = 2;
        }
    } else if (InRightPauseButton(mx, my)) {
        kit::DrawImageCentred(160, 200, 1.0, 0.0, PanelFrames[1], true);
        kit::DrawImageCentred(480, 200, 1.0, 0.0, PanelFrames[0], true);
        if (HoveredButton != 1) {
            PlayEffect(kSeHover);
            HoveredButton = 1;
        }
    } else {
        kit::DrawImageCentred(160, 200, 1.0, 0.0, PanelFrames[1], true);
        kit::DrawImageCentred(480, 200, 1.0, 0.0, PanelFrames[1], true);
        HoveredButton = 0;
    }
    kit::DrawImageCentred(160, 200, 1.0, 0.0, Captions[7], true);
    kit::DrawImageCentred(480, 200, 1.0, 0.0, Captions[8], true);
    int r = Cursor.Update(false);
    if (r == FairyCursor::kLeftHeld) {
        if (InLeftPauseButton(Cursor.MouseX, Cursor.MouseY)) {
            State = kLeave;
            PlayEffect(kSeConfirm);
        } else if (InRightPauseButton(Cursor.MouseX, Cursor.MouseY)) {
            State = kPlay;
        }
    }
    if (r > 0) PutSpark();
    return 0;
}

void GameMain::SpawnBullet(double x, double y, double speed, double angle) {
    for (EnemyData& o : Objects) {
        if (o.Active) continue;
        o.X = x;
        o.Y = y;
        o.Speed = speed;
        o.Angle = angle;
        o.Age = 0;
        o.Mode = kBullet;
        o.Kind = kBullet;
        o.Active = true;
        o.Flip = false;
        return;
    }
}

void GameMain::GoalReached() {
    if (State == kLeave) return;
    PlayEffect(kSeGoal);
    State = kLeave;
    const int i = StageNumber - kModeStageWorld1;
    if (i < 0 || i >= kClearEntries) return;
    ClearFlags[i] = 1;
    ClearTimes[i] = FrameCounter / 60.0;
    WriteClearData();
}

void GameMain::StageLost() {
    if (State == kMiss) return;
    PlayEffect(kSeMiss);
    State = kMiss;
}
