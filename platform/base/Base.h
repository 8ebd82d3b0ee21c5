// platform/base: the kernel services the library was written against (multimedia timer, Sleep,
// threads, named mutexes, code page 932 text), and the one file open every reader and save uses.
// Stands on the C++ standard library, POSIX files and glibc iconv.
// Limits: named mutexes are shared only inside this process (Mutex.h); a thread is stopped by
// asking it to stop, never forced (Thread.h).
#pragma once
#include "platform/base/Clock.h"
#include "platform/base/FileOpen.h"
#include "platform/base/Text.h"
#include "platform/base/Mutex.h"
#include "platform/base/Thread.h"
