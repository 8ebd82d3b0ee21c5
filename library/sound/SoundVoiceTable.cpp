#include "SoundVoiceTable.h"

SoundVoiceTable::SoundVoiceTable() = default;
SoundVoiceTable::~SoundVoiceTable() = default;
bool CreateSoundDevice(HWND) { return false; }
