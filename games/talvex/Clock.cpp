// The game's one call to the platform's millisecond clock (timeGetTime), for random seeds.
#include "Talvex.h"

#include "platform/base/Clock.h"

uint32_t MillisecondClock() { return platform::base::TimeGetTime(); }
