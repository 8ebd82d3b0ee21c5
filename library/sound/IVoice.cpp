#include "library/sound/IVoice.h"

#include <new>

#include "library/sound/DirectSoundRingVoice.h"
#include "library/sound/DirectSoundVoice.h"

namespace Ostrel {

std::unique_ptr<IVoice> CreateVoice(SoundDevice* device, bool streaming) {
    if (streaming) return std::unique_ptr<IVoice>(new (std::nothrow) DirectSoundRingVoice(device));
    return std::unique_ptr<IVoice>(new (std::nothrow) DirectSoundVoice(device));
}

}  // namespace Ostrel
