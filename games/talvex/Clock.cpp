// The game's one call to the platform's millisecond clock (timeGetTime), for random seeds.
#include "Talvex.h"

#include "Ardek.h"

uint32_t MillisecondClock() { return timeGetTime(); }
