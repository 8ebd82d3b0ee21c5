// Pomeli's files as a regular file, a FIFO or a folder: "data.dat", the stage files and the
// editor's "stage.dat" read as written or as missing files, and a save whose new file cannot be
// made keeps the old one. None of them waits for a FIFO's other end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ClearData.h"
#include "Editor.h"
#include "GameMain.h"
#include "PomeliFixture.h"

namespace {

using namespace pomeli_test;

using game_test::FileKind;
using game_test::kFileKinds;

TEST_F(PomeliTest, FilesReadAsWrittenOrAsMissing) {
    const std::string stage = StageBytes({{2, 1, 3, 0}});
    for (const FileKind& k : kFileKinds) {
        SCOPED_TRACE(k.name);
        // data.dat: a missing file leaves the table as it is.
        ClearFlags[0] = 5;
        ASSERT_TRUE(k.make(kClearFile, std::string("\x01\0\0\0", 4)));
        ReadClearData();
        EXPECT_EQ(ClearFlags[0], k.regular ? 1 : 5);
        std::filesystem::remove_all(kClearFile);

        // A stage: a missing one is empty.
        ASSERT_TRUE(k.make("stage/stage1-3.dat", stage));
        GameMain play(12);
        EXPECT_EQ(play.TileLayer[CellIndex(2, 1)], k.regular ? 3 : 0);
        std::filesystem::remove_all("stage/stage1-3.dat");

        // The editor's map: a missing one leaves the map being edited as it is.
        ASSERT_TRUE(k.make("stage.dat", stage));
        int16_t tiles[kCells] = {}, objects[kCells] = {};
        tiles[CellIndex(2, 1)] = 7;
        EXPECT_EQ(ReadStageOver("stage.dat", tiles, objects), k.regular);
        EXPECT_EQ(tiles[CellIndex(2, 1)], k.regular ? 3 : 7);
        std::filesystem::remove_all("stage.dat");
    }
}

TEST_F(PomeliTest, SaveWhoseNewFileIsNoRegularFileKeepsTheOldOne) {
    const std::string oldClear(kClearFileBytes, '\x02');
    const std::string oldStage(kStageFileBytes, '\x03');
    int16_t tiles[kCells] = {}, objects[kCells] = {};
    for (const FileKind& k : kFileKinds) {
        SCOPED_TRACE(k.name);
        PutFile(kClearFile, oldClear);
        PutFile("stage.dat", oldStage);
        ASSERT_TRUE(k.make("data.dat.new", "left over"));
        ASSERT_TRUE(k.make("stage.dat.new", "left over"));
        ClearFlags[0] = 1;
        EXPECT_EQ(WriteClearData(), k.regular);
        EXPECT_EQ(WriteStageFile("stage.dat", tiles, objects), k.regular);
        EXPECT_EQ(GetFile(kClearFile) == oldClear, !k.regular);
        EXPECT_EQ(GetFile("stage.dat") == oldStage, !k.regular);
        std::filesystem::remove_all("data.dat.new");
        std::filesystem::remove_all("stage.dat.new");
    }
}

}  // namespace
