#include "tests/games/sorvin/Facades.h"

#include <cstdarg>
#include <cstdio>

#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace sorvin_test {

int WindowStub::SetClientSize(int w, int h) {
    log.push_back(Format("size %d %d", w, h));
    return 0;
}

Facades::Facades() : oldFiles_(TheFileTable) {
    platform::window::ResetForTest();
    if (!TheFileTable) TheFileTable = files_ = new FileIOManagement();
}

Facades::~Facades() {
    if (files_) {
        delete files_;
        TheFileTable = oldFiles_;
    }
    platform::window::ResetForTest();
}

}  // namespace sorvin_test
