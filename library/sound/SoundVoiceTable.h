// The table of 50 sound voices and the sound device. Main thread. (Skeleton.)
#pragma once
#include "WinTypes.h"

class SoundVoiceTable {
public:
    SoundVoiceTable();
    virtual ~SoundVoiceTable();
};

// Creates the sound device for the window; false when there is none (the game runs silent).
bool CreateSoundDevice(HWND window);
