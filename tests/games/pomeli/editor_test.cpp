// The stage editor: the paint cadence of a held button, the palette, the view's limits, and
// "stage.dat" saved and loaded in the stage file format (saved beside and renamed over the old map).
#include <sys/stat.h>

#include <fstream>

#include "Editor.h"
#include "MenuFixture.h"

namespace {

using menu_test::MenuTest;
using pomeli_test::GetFile;
using pomeli_test::PutFile;

class EditorTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        editor = std::make_unique<MapBuilder>();
        SkipFadeIn(*editor);
    }
    // A click: the left button down for one frame, then up with a small move, so the next press
    // counts from 1 again.
    void Click(int x, int y) {
        mouse.Set(x, y, kit::kMouseLeft);
        Frame(*editor);
        mouse.Set(x + 1, y, 0);
        Frame(*editor);
    }
    // Frames until a load or save is over; how many.
    int UntilEditing() {
        int n = 0;
        while (editor->State != MapBuilder::kEdit && n < 200) Frame(*editor), ++n;
        return n;
    }
    std::unique_ptr<MapBuilder> editor;
};

TEST_F(EditorTest, AHeldButtonPaintsAtOnceAndEveryEighthFrame) {
    editor->SelectedTile = 3;
    editor->SelectedObject = 8;
    const int cell = CellIndex(2, 3);  // on screen at (96, 144)
    mouse.Set(110, 160, kit::kMouseLeft | kit::kMouseRight);
    std::vector<int> tiles, objects;
    for (int f = 1; f <= 20; ++f) {
        Frame(*editor);
        if (editor->TileLayer[cell] == 3) tiles.push_back(f);
        if (editor->ObjectLayer[cell] == 8) objects.push_back(f);
        editor->TileLayer[cell] = editor->ObjectLayer[cell] = 0;
    }
    EXPECT_EQ(tiles, (std::vector<int>{1, 9, 17}));
    EXPECT_EQ(objects, (std::vector<int>{1, 9, 17}));

    // Let go without moving: the count stays, so pressing again does not paint at once.
    mouse.Set(110, 160, 0);
    Frame(*editor);
    mouse.Set(110, 160, kit::kMouseLeft);
    Frame(*editor);
    EXPECT_EQ(editor->TileLayer[cell], 0);
    // Sweeping while held across a cell every two frames paints only on the cadence.
    mouse.Set(100, 170, 0);
    Frame(*editor);
    for (int f = 0; f < 16; ++f) {
        mouse.Set(110 + 48 * (f / 2), 160, kit::kMouseLeft);
        Frame(*editor);
    }
    std::vector<int> painted;
    for (int c = 2; c < 10; ++c) painted.push_back(editor->TileLayer[CellIndex(c, 3)]);
    EXPECT_EQ(painted, (std::vector<int>{3, 0, 0, 0, 3, 0, 0, 0}));
}

TEST_F(EditorTest, PaletteCellsChooseTheirValuesAndTheTopCellSwitchesTheLayer) {
    struct Case {
        int pc, pr, value;
    };
    const Case cases[] = {{0, 1, 0}, {1, 1, 1}, {0, 2, 2}, {1, 4, 7}, {0, 9, 16}, {1, 9, 17}};
    for (const Case& k : cases) {
        Click(544 + 48 * k.pc + 20, 48 * k.pr + 20);
        EXPECT_EQ(editor->SelectedTile, k.value) << k.pc << "," << k.pr;
    }
    Click(544 + 48 + 20, 20);  // (1, 0) does nothing
    EXPECT_EQ(editor->PaletteLayer, 0);
    Click(544 + 20, 20);
    EXPECT_EQ(editor->PaletteLayer, 1);
    Click(544 + 48 + 20, 48 * 5 + 20);
    EXPECT_EQ(editor->SelectedObject, 9);
    EXPECT_EQ(editor->SelectedTile, 17);
    // Never through the palette strip onto the map, and not on a grid line.
    editor->SelectedTile = 5;
    editor->ViewX = 48;
    Click(560, 100);
    Click(96, 100);
    for (int v : editor->TileLayer) EXPECT_EQ(v, 0);
}

TEST_F(EditorTest, TheViewStopsAtItsLimits) {
    struct Case {
        int keyCode, startX, startY, endX, endY;
    };
    const Case cases[] = {{platform::input::KEY_RIGHT, 1750, 0, 1760, 0}, {platform::input::KEY_LEFT, 6, 100, 0, 100},
                          {platform::input::KEY_DOWN, 0, 1912, 0, 1920},  {platform::input::KEY_UP, 20, 2, 20, 0},
                          {platform::input::KEY_RIGHT, 100, 0, 120, 0},  // 4 pixels a frame for 5 frames
                          {platform::input::KEY_DOWN, 0, 100, 0, 120}};
    for (const Case& k : cases) {
        editor->ViewX = k.startX;
        editor->ViewY = k.startY;
        HoldKey(k.keyCode, 5);
        for (int i = 0; i < 6; ++i) Frame(*editor);
        EXPECT_EQ(editor->ViewX, k.endX);
        EXPECT_EQ(editor->ViewY, k.endY);
    }
    // At the far right the last column reached is 47: the two beyond stay out of reach.
    editor->SelectedTile = 1;
    editor->ViewX = 1760;
    editor->ViewY = 0;
    Click(540, 100);
    EXPECT_EQ(editor->TileLayer[CellIndex(47, 2)], 1);
}

TEST_F(EditorTest, SavedMapIsReadBackByTheStageLoaderAndLoadsAgain) {
    editor->TileLayer[CellIndex(0, 0)] = 1;
    editor->TileLayer[CellIndex(49, 49)] = 7;
    editor->TileLayer[CellIndex(12, 30)] = -3;
    editor->ObjectLayer[CellIndex(3, 4)] = 2;
    editor->ObjectLayer[CellIndex(48, 1)] = 17;
    HoldKey(platform::input::KEY_S, 2);
    Frame(*editor);
    EXPECT_EQ(editor->State, MapBuilder::kSaving);
    // The "Saving..." frames: 62, the file written in the 33rd.
    int saving = 0;
    while (GetFile(kEditorFile).empty() && saving < 100) Frame(*editor), ++saving;
    EXPECT_EQ(saving, 33);
    EXPECT_EQ(UntilEditing(), 62 - 33);
    ASSERT_EQ(GetFile(kEditorFile).size(), kStageFileBytes);
    int16_t tiles[kCells], objects[kCells];
    ASSERT_TRUE(ReadStageFile(kEditorFile, tiles, objects));
    for (int i = 0; i < kCells; ++i) {
        ASSERT_EQ(tiles[i], editor->TileLayer[i]) << i;
        ASSERT_EQ(objects[i], editor->ObjectLayer[i]) << i;
    }
    EXPECT_FALSE(std::ifstream(std::string(kEditorFile) + ".new").good());

    MapBuilder fresh;
    fresh.State = MapBuilder::kEdit;
    fresh.TileLayer[5] = 4;
    HoldKey(platform::input::KEY_A, 2);
    int n = 0;
    Frame(fresh);
    while (fresh.State != MapBuilder::kEdit && n < 200) Frame(fresh), ++n;
    EXPECT_EQ(n, 62);
    for (int i = 0; i < kCells; ++i) {
        ASSERT_EQ(fresh.TileLayer[i], editor->TileLayer[i]) << i;
        ASSERT_EQ(fresh.ObjectLayer[i], editor->ObjectLayer[i]) << i;
    }
}

TEST_F(EditorTest, AFailedSaveKeepsTheOldMap) {
    const std::string old = pomeli_test::StageBytes({{1, 1, 2, 0}});
    PutFile(kEditorFile, old);
    ASSERT_EQ(mkdir("stage.dat.new", 0755), 0);  // the new file cannot be made
    int16_t tiles[kCells] = {}, objects[kCells] = {};
    tiles[0] = 6;
    EXPECT_FALSE(WriteStageFile(kEditorFile, tiles, objects));
    EXPECT_EQ(GetFile(kEditorFile), old);
}

TEST_F(EditorTest, ALoadKeepsWhatAShortOrMissingFileDoesNotReach) {
    int16_t tiles[kCells], objects[kCells];
    for (int i = 0; i < kCells; ++i) tiles[i] = 9, objects[i] = 9;
    EXPECT_FALSE(ReadStageOver("missing.dat", tiles, objects));
    EXPECT_EQ(tiles[0], 9);
    PutFile("short.dat", std::string("\x05\x00\x07", 3));  // one cell and half of the next
    EXPECT_TRUE(ReadStageOver("short.dat", tiles, objects));
    EXPECT_EQ(tiles[0], 5);
    EXPECT_EQ(tiles[1], 9);
    EXPECT_EQ(objects[0], 9);
    std::string longer = pomeli_test::StageBytes({{0, 0, 1, 2}}) + "trailing";
    PutFile("long.dat", longer);
    EXPECT_TRUE(ReadStageOver("long.dat", tiles, objects));
    EXPECT_EQ(tiles[0], 1);
    EXPECT_EQ(objects[0], 2);
    EXPECT_EQ(tiles[1], 0);
}

TEST_F(EditorTest, ValuesWithoutAnImageDrawNothing) {
    struct Case {
        int tile, object;
        bool drawn;
    };
    const Case cases[] = {{1, 0, true},      {0, 2, true},   {8, 0, false},  {-1, 0, false},
                          {32767, 0, false}, {0, 11, false}, {0, -4, false}, {0, -32768, false}};
    for (const Case& k : cases) {
        editor->TileLayer[CellIndex(3, 3)] = static_cast<int16_t>(k.tile);
        editor->ObjectLayer[CellIndex(3, 3)] = static_cast<int16_t>(k.object);
        mouse.Set(300, 440);
        Frame(*editor);
        // Inside the cell's red outline.
        EXPECT_EQ(Ink(145, 145, 46, 46) > 0, k.drawn) << k.tile << " " << k.object;
    }
}

TEST_F(EditorTest, QLeavesForTheTitle) {
    HoldKey(platform::input::KEY_Q, 2);
    int n = 0, k = 0;
    while ((n = Frame(*editor)) == kModeStay && k < 100) ++k;
    EXPECT_EQ(n, kModeTitle);
}

}  // namespace
