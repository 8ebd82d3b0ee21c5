#include "tests/games/fendro/FendroFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "games/fendro/Body.h"
#include "games/fendro/Creatures.h"
#include "games/fendro/GameState.h"
#include "games/fendro/Ufo.h"

#include "platform/window/Window.h"

namespace fendro_test {

void ResetGame(uint32_t seed) {
    Scene = kSceneReset;
    FrameNumber = 0;
    Hard = false;
    ReadyTimer = kReadyFrames;
    RoundTimer = kRoundFrames;
    ResultTimer = kResultFrames;
    PeopleCaught = BombsCaught = 0;
    ResetUfo();
    InitializeCreatureTable();
    InitializeEffectTable();
    TheRuntimeRandom.Seed(seed);
    Random = &TheRuntimeRandom;
}

int32_t ScriptedRandom::Next() {
    ++draws;
    if (values.empty()) return 0;
    const int32_t v = values.front();
    values.pop_front();
    return v;
}

bool SoundLog::LoadSoundFile(int number, const char* path, bool stream) {
    log.push_back(Format("load %d %s %d", number, path, stream));
    return true;
}

bool SoundLog::Play(int number, bool loop) {
    log.push_back(Format("play %d %d", number, loop));
    return true;
}

// -0.0 and 0.0 print alike.
double Tidy(double v) { return v + 0.0; }

int DrawLog::ClearTarget(ArgbColor c) {
    log.push_back(Format("clear %08X", c));
    return forward ? ArdekDrawPub::ClearTarget(c) : 0;
}
int DrawLog::SetBlendMode(int mode) {
    log.push_back(Format("blend %d", mode));
    return forward ? ArdekDrawPub::SetBlendMode(mode) : 0;
}
int DrawLog::LoadTextureFile(int n, const char* path, ArgbColor key, int threaded) {
    log.push_back(Format("texture %d %s %08X %d", n, path, key, threaded));
    return forward ? ArdekDrawPub::LoadTextureFile(n, path, key, threaded) : 0;
}
int DrawLog::DrawLineSegment(int x1, int y1, int x2, int y2, ArgbColor c, double width, int aa) {
    log.push_back(Format("line %d %d %d %d %08X %.1f %d", x1, y1, x2, y2, c, width, aa));
    return forward ? ArdekDrawPub::DrawLineSegment(x1, y1, x2, y2, c, width, aa) : 0;
}
int DrawLog::FillRectangleCentered(int x, int y, int w, int h, ArgbColor c) {
    log.push_back(Format("rect %d %d %d %d %08X", x, y, w, h, c));
    return forward ? ArdekDrawPub::FillRectangleCentered(x, y, w, h, c) : 0;
}
int DrawLog::FillCircle(int x, int y, int r, ArgbColor c) {
    log.push_back(Format("circle %d %d %d %08X", x, y, r, c));
    return forward ? ArdekDrawPub::FillCircle(x, y, r, c) : 0;
}
int DrawLog::DrawRegionCentered(int n, int x, int y, int sx, int sy, int w, int h, int m) {
    log.push_back(Format("centered %d %d %d %d %d %d %d %d", n, x, y, sx, sy, w, h, m));
    return forward ? ArdekDrawPub::DrawRegionCentered(n, x, y, sx, sy, w, h, m) : 0;
}
int DrawLog::DrawRegionScaledCentered(int n, int x, int y, int sx, int sy, int w, int h, double s, int m) {
    log.push_back(Format("scaled %d %d %d %d %d %d %d %.3f %d", n, x, y, sx, sy, w, h, s, m));
    return forward ? ArdekDrawPub::DrawRegionScaledCentered(n, x, y, sx, sy, w, h, s, m) : 0;
}
int DrawLog::DrawRegionStretchedRotated(int n, int x, int y, int sx, int sy, int w, int h, int dw, int dh, double a,
                                        int m) {
    log.push_back(Format("sprite %d %d %d %d %d %d %d %d %d %.3f %d", n, x, y, sx, sy, w, h, dw, dh, Tidy(a), m));
    return forward ? ArdekDrawPub::DrawRegionStretchedRotated(n, x, y, sx, sy, w, h, dw, dh, a, m) : 0;
}
ArgbColor DrawLog::PackColor(int a, int r, int g, int b) {
    return (static_cast<ArgbColor>(a) & 0xFF) << 24 | (static_cast<ArgbColor>(r) & 0xFF) << 16 |
           (static_cast<ArgbColor>(g) & 0xFF) << 8 | (static_cast<ArgbColor>(b) & 0xFF);
}
int DrawLog::SetTextureTint(int n, ArgbColor c) {
    log.push_back(Format("tint %d %08X", n, c));
    return forward ? ArdekDrawPub::SetTextureTint(n, c) : 0;
}
int DrawLog::SaveScreenshot(const char* path, int format) {
    log.push_back(Format("screenshot %s %d", path, format));
    return forward ? ArdekDrawPub::SaveScreenshot(path, format) : 0;
}
int DrawLog::CreateFontOfSize(int f, int size, ArgbColor c) {
    log.push_back(Format("font %d %d %08X", f, size, c));
    return forward ? ArdekDrawPub::CreateFontOfSize(f, size, c) : 0;
}
int DrawLog::DrawText(int f, int x, int y, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    const std::string text = game_test::FormatList(format, ap);
    va_end(ap);
    log.push_back(Format("text %d %d %d %s", f, x, y, text.c_str()));
    return forward ? ArdekDrawPub::DrawText(f, x, y, "%s", text.c_str()) : 0;
}
int DrawLog::DrawTextColored(int f, int x, int y, ArgbColor c, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    const std::string text = game_test::FormatList(format, ap);
    va_end(ap);
    log.push_back(Format("ctext %d %d %d %08X %s", f, x, y, c, text.c_str()));
    return forward ? ArdekDrawPub::DrawTextColored(f, x, y, c, "%s", text.c_str()) : 0;
}

std::vector<std::string> DrawLog::Texts() const {
    std::vector<std::string> out;
    for (const std::string& s : log) {
        int skip = s.compare(0, 5, "text ") == 0 ? 4 : s.compare(0, 6, "ctext ") == 0 ? 5 : 0;
        if (!skip) continue;
        size_t at = 0;
        for (int i = 0; i < skip && at != std::string::npos; ++i) at = s.find(' ', at + 1);
        if (at != std::string::npos) out.push_back(s.substr(at + 1));
    }
    return out;
}

WorkFolder::WorkFolder() : game_test::WorkFolder("fendro") {
    for (const char* sub : {"image", "sound"}) {
        const std::string from = std::string(FENDRO_RUN_DIR) + "/" + sub;
        if (symlink(from.c_str(), (path + "/" + sub).c_str()) != 0) std::abort();
    }
}

}  // namespace fendro_test
