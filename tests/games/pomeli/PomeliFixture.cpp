#include "PomeliFixture.h"

#include <cstdio>

#include "ClearData.h"
#include "Resources.h"
#include "platform/image/Image.h"

namespace pomeli_test {
namespace {

void SavePng(const std::string& path, int w, int h, const std::vector<uint32_t>& pixels) {
    platform::image::Source src;
    src.pixels = pixels.data();
    src.width = static_cast<unsigned>(w);
    src.height = static_cast<unsigned>(h);
    src.pitch = static_cast<size_t>(w) * 4;
    ASSERT_TRUE(platform::image::SaveFile(path, platform::image::FileFormat::Png, src));
}

// A sheet filled with one opaque colour.
void SolidSheet(const std::string& path, int w, int h, uint32_t rgb) {
    SavePng(path, w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb));
}

}  // namespace

std::string StageBytes(const std::vector<Cell>& cells) {
    std::string bytes(kStageFileBytes, '\0');
    for (const Cell& k : cells) {
        size_t i = static_cast<size_t>(CellIndex(k.c, k.r)) * 2;
        bytes[i] = char(k.tile & 0xFF);
        bytes[i + 1] = char((k.tile >> 8) & 0xFF);
        bytes[kCells * 2 + i] = char(k.object & 0xFF);
        bytes[kCells * 2 + i + 1] = char((k.object >> 8) & 0xFF);
    }
    return bytes;
}

game_test::HeadlessOptions Layout(std::vector<std::string> folders) {
    game_test::HeadlessOptions o;
    o.name = "pomeli";
    o.folders = std::move(folders);
    o.clockStart = 1000;
    return o;
}

void PomeliTest::SetUp() {
    SolidSheet("Graphic/mapchip_b.png", 192, 96, 0xFFFFFF);
    // Visible tiles brown, but tile 7 (48, 48) pure white: the colour droppers and bullets meet.
    std::vector<uint32_t> visible(192 * 96, 0xFF000000u | kVisibleTile);
    for (int y = 48; y < 96; ++y)
        for (int x = 48; x < 96; ++x) visible[y * 192 + x] = 0xFFFFFFFFu;
    SavePng("Graphic/mapchip.png", 192, 96, visible);
    SolidSheet("Graphic/fairy.png", 64, 32, 0xFFFFFF);
    SolidSheet("Graphic/mori_1.png", 800, 800, kFarBackground);
    SolidSheet("Graphic/iwa_1.png", 800, 800, kFarBackground);
    ResetGame();
    LoadResources();
}

void PomeliTest::TearDown() { ResetGame(); }

std::unique_ptr<GameMain> PomeliTest::Stage(int number, const std::vector<Cell>& cells) {
    PutFile(StageFileName(number), StageBytes(cells));
    return std::make_unique<GameMain>(number);
}

int PomeliTest::Frame(GameMode& screen) {
    kit::ClearBackScreen();
    return screen.Update();
}

void PomeliTest::SkipFadeIn(GameMode& screen) {
    for (int i = 0; i < 200 && screen.State == 0; ++i) Frame(screen);
    ASSERT_NE(screen.State, 0);
}

}  // namespace pomeli_test
