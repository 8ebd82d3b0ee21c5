#include "SystemCalls.h"

#include "Ardek.h"

void SleepMilliseconds(uint32_t ms) { Sleep(ms); }
