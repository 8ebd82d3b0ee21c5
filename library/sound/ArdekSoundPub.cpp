#include "ArdekSoundPub.h"

ArdekSoundPub::~ArdekSoundPub() = default;
void ArdekSoundPub::UnloadAllSounds() {}
