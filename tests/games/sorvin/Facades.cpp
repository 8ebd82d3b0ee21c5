#include "tests/games/sorvin/Facades.h"

#include <cstdarg>
#include <cstdio>

#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace sorvin_test {

bool SoundLog::LoadSoundFile(int number, const char* path, bool stream) {
    log.push_back(Format("load %d %s %d", number, path, stream));
    return true;
}
bool SoundLog::Play(int number, bool loop) {
    log.push_back(Format("play %d %d", number, loop));
    return true;
}
bool SoundLog::IsPlaying(int number) { return playing[number]; }
void SoundLog::Stop(int number) { log.push_back(Format("stop %d", number)); }
uint32_t SoundLog::GetFrequency(int) { return frequency; }
void SoundLog::SetFrequency(int number, uint32_t hz) { log.push_back(Format("frequency %d %u", number, hz)); }

int DrawLog::ClearTarget(DWORD c) {
    log.push_back(Format("clear %08X", c));
    return 0;
}
int DrawLog::SetBlendMode(int mode) {
    log.push_back(Format("blend %d", mode));
    return 0;
}
int DrawLog::RenderToTexture(int n) {
    log.push_back(Format("target %d", n));
    return 0;
}
int DrawLog::RenderToScreen() {
    log.push_back("screen");
    return 0;
}
int DrawLog::LoadTextureFile(int n, const char* path, DWORD key, int threaded) {
    log.push_back(Format("load %d %s %08X %d", n, path, key, threaded));
    return 0;
}
int DrawLog::CreateBlankTexture(int n, int w, int h, int threaded) {
    log.push_back(Format("blank %d %d %d %d", n, w, h, threaded));
    return 0;
}
int DrawLog::FillRectangle(int x, int y, int w, int h, DWORD c) {
    log.push_back(Format("rect %d %d %d %d %08X", x, y, w, h, c));
    return 0;
}
int DrawLog::FillCircle(int x, int y, int r, DWORD c) {
    log.push_back(Format("circle %d %d %d %08X", x, y, r, c));
    return 0;
}
int DrawLog::DrawRegion(int n, int x, int y, int sx, int sy, int w, int h, int m) {
    log.push_back(Format("region %d %d %d %d %d %d %d %d", n, x, y, sx, sy, w, h, m));
    return 0;
}
int DrawLog::DrawRegionCentered(int n, int x, int y, int sx, int sy, int w, int h, int m) {
    log.push_back(Format("centered %d %d %d %d %d %d %d %d", n, x, y, sx, sy, w, h, m));
    return 0;
}
int DrawLog::DrawRegionScaled(int n, int x, int y, int sx, int sy, int w, int h, double s, int m) {
    log.push_back(Format("scaled %d %d %d %d %d %d %d %.2f %d", n, x, y, sx, sy, w, h, s, m));
    return 0;
}
int DrawLog::DrawRegionRotated(int n, int x, int y, int sx, int sy, int w, int h, double a, int m) {
    log.push_back(Format("rotated %d %d %d %d %d %d %d %.3f %d", n, x, y, sx, sy, w, h, a, m));
    return 0;
}
int DrawLog::SetTextureTint(int n, DWORD c) {
    log.push_back(Format("tint %d %08X", n, c));
    return 0;
}
int DrawLog::SetTextureOpacity(int n, int a) {
    log.push_back(Format("opacity %d %d", n, a));
    return 0;
}
int DrawLog::PushTextureCornerColor(int n, DWORD c) {
    log.push_back(Format("corner %d %08X", n, c));
    return 0;
}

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
