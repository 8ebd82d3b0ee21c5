// A stand-in for the stage editor until it is built (this file then goes): it goes back to the title.
#include <new>

#include "GameMode.h"

namespace {

class StandInEditor : public GameMode {
public:
    int Update() override { return kModeTitle; }
    int Draw() override { return 0; }
};

}  // namespace

GameMode* NewEditorScreen() { return new (std::nothrow) StandInEditor; }
