#include "tests/games/kadrun/KadrunFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "games/kadrun/Battle.h"
#include "games/kadrun/GameState.h"
#include "games/kadrun/Scenes.h"
#include "games/kadrun/Soldier.h"

namespace kadrun_test {

bool SoundLog::LoadSoundResource(int number, HMODULE, const char* name) {
    log.push_back(Format("load %d %s", number, name));
    return true;
}
bool SoundLog::Play(int number, bool loop) {
    log.push_back(Format("play %d%s", number, loop ? " loop" : ""));
    return true;
}
void SoundLog::Stop(int number) { log.push_back(Format("stop %d", number)); }
void SoundLog::SetVolume(int number, int percent) { log.push_back(Format("volume %d %d", number, percent)); }

int DrawLog::ClearTarget(ArgbColor c) {
    log.push_back(Format("clear %08X", c));
    return 0;
}
int DrawLog::LoadTextureResource(int n, HMODULE, const char* name, ArgbColor key, int threaded) {
    log.push_back(Format("texture %d %s %08X %d", n, name, key, threaded));
    return 0;
}
int DrawLog::CreateFontWithFace(int f, const char* face, int size, ArgbColor colour) {
    log.push_back(Format("font %d %s %d %08X", f, face, size, colour));
    return 0;
}
int DrawLog::FillRectangle(int x, int y, int w, int h, ArgbColor c) {
    log.push_back(Format("rect %d %d %d %d %08X", x, y, w, h, c));
    return 0;
}
int DrawLog::OutlineRectangle(int x, int y, int w, int h, ArgbColor c, double width, int aa) {
    log.push_back(Format("outline %d %d %d %d %08X %.1f %d", x, y, w, h, c, width, aa));
    return 0;
}
int DrawLog::DrawRegion(int n, int x, int y, int sx, int sy, int w, int h, int m) {
    log.push_back(Format("region %d %d %d %d %d %d %d %d", n, x, y, sx, sy, w, h, m));
    return 0;
}
ArgbColor DrawLog::PackColor(int a, int r, int g, int b) {
    return static_cast<ArgbColor>(a & 0xFF) << 24 | static_cast<ArgbColor>(r & 0xFF) << 16 |
           static_cast<ArgbColor>(g & 0xFF) << 8 | static_cast<ArgbColor>(b & 0xFF);
}
int DrawLog::DrawText(int f, int x, int y, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    const std::string text = game_test::FormatList(format, ap);
    va_end(ap);
    log.push_back(Format("text %d %d %d %s", f, x, y, text.c_str()));
    return f;
}
WorkFolder::WorkFolder() : game_test::WorkFolder("kadrun") {}

void ResetGame(unsigned seed, int mode) {
    ResetGameState();
    if (mode != kSceneMenu) TheSoldier = Soldier(mode);
    std::srand(seed);
}

void GameTest::TearDown() {
    Obstacles.clear();
    Pickups.clear();
}

int GameTest::Frame() {
    keys.Step();
    return RunFrame();
}

}  // namespace kadrun_test
