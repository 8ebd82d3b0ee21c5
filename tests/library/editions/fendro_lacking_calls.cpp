// A game of the saucer program's edition calling the facade operation named by CALL: every one but
// the first is one the edition lacks, so its build fails.
#include "library/Ardek.h"

int Call() {
#if CALL == 0
    return DrawFacade->DrawText(0, 0, 0, "%d", 1);  // present: builds
#elif CALL == 1
    return SystemFacade->SetFullScreenMode(1);
#elif CALL == 2
    return WindowFacade->SetDropCallback(nullptr);
#elif CALL == 3
    return WindowFacade->GetDroppedFile(0) != nullptr;
#elif CALL == 4
    return DrawFacade->SetBackBufferSize(1, 1);
#elif CALL == 5
    return DrawFacade->DrawPoint(0, 0, 0);
#elif CALL == 6
    return SoundFacade->LoadSoundResource(0, nullptr, "x");
#elif CALL == 7
    return SoundFacade->IsPlaying(0);
#endif
}
