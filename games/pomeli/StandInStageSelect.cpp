// A stand-in for the stage select until it is built (this file then goes): its stage button areas
// lead to stages 1 to 6 of the world shown, its top-right corner back to the title.
#include <new>

#include "GameMode.h"
#include "Resources.h"
#include "kit/Kit.h"

namespace {

bool Inside(const FairyCursor& c, int x1, int y1, int x2, int y2) {
    return c.MouseX > x1 && c.MouseX < x2 && c.MouseY > y1 && c.MouseY < y2;
}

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

GameMode* NewStageSelectScreen(int world) { return new (std::nothrow) StandInStageSelect(world); }
