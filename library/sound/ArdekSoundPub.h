// The sound facade. (Skeleton.)
#pragma once

class ArdekSoundPub {
public:
    virtual ~ArdekSoundPub();
    virtual void UnloadAllSounds();
};
