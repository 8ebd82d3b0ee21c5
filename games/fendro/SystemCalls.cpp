#include "SystemCalls.h"

#include "platform/base/Clock.h"

void SleepMilliseconds(uint32_t ms) { platform::base::Sleep(ms); }
