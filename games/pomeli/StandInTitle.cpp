// A stand-in for the title screen until it is built (this file then goes): its upper button area
// leads to the stage select of world 1. Also stands in for the editor, which leads back here.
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

}  // namespace

GameMode* NewTitleScreen() { return new (std::nothrow) StandInTitle; }
