// Stand-ins for the title, stage select and editor screens, until those screens are built: enough
// to reach a stage and come back. The title's upper button area leads to the stage select, whose
// stage button areas lead to stages 1 to 6 of the world shown and whose top-right corner leads back.
// Each is replaced by its real screen (the factories below move to the real screens' files).
#include <new>

#include "GameMode.h"
#include "Resources.h"
#include "kit/Kit.h"

namespace {

bool Inside(const FairyCursor& c, int x1, int y1, int x2, int y2) {
    return c.MouseX > x1 && c.MouseX < x2 && c.MouseY > y1 && c.MouseY < y2;
}

class StandInTitle : public GameMode {
public:
    int Update() override {
        Draw();
        if (State == 0) {
            FadeIn();
            return kModeStay;
        }
        if (State == 1 && Cursor.Update(false) == FairyCursor::kLeftHeld && Inside(Cursor, 215, 216, 545, 344)) State = 2;
        if (State == 2 && FadeOut()) return kModeSelectWorld1;
        return kModeStay;
    }
    int Draw() override {
        kit::DrawBox(215, 216, 545, 344, kit::Colour(40, 90, 60), true);
        kit::DrawText(250, 270, kit::Colour(255, 255, 255), "pomeli: click to start");
        return 0;
    }
};

class StandInStageSelect : public GameMode {
public:
    explicit StandInStageSelect(int world) : world_(world) {}
    int Update() override {
        Draw();
        if (State == 0) {
            FadeIn();
            return kModeStay;
        }
        if (State == 1 && Cursor.Update(false) == FairyCursor::kLeftHeld) {
            if (Cursor.MouseX > 576 && Cursor.MouseY < 64) State = kModeTitle;
            for (int i = 0; i < 6; ++i)
                if (Inside(Cursor, 96 + 64 * i, 160, 144 + 64 * i, 208)) State = 10 + 10 * world_ + i;
        }
        if (State > 1 && FadeOut()) return State;
        return kModeStay;
    }
    int Draw() override {
        for (int i = 0; i < 6; ++i) {
            kit::DrawBox(96 + 64 * i, 160, 144 + 64 * i, 208, kit::Colour(60, 60, 140), true);
            kit::DrawText(112 + 64 * i, 176, kit::Colour(255, 255, 255), "%d", i + 1);
        }
        kit::DrawText(32, 32, kit::Colour(255, 255, 255), "world %d", world_ + 1);
        return 0;
    }

private:
    int world_;
};

}  // namespace

GameMode* NewTitleScreen() { return new (std::nothrow) StandInTitle; }
GameMode* NewStageSelectScreen(int world) { return new (std::nothrow) StandInStageSelect(world); }
GameMode* NewEditorScreen() { return new (std::nothrow) StandInTitle; }
