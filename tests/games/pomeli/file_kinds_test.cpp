// Pomeli's files as a regular file, a FIFO or a folder: "data.dat", the stage files and the
// editor's "stage.dat" read as written or as missing files, and a save whose new file cannot be
// made keeps the old one. None of them waits for a FIFO's other end.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ClearData.h"
#include "Editor.h"
#include "GameMain.h"
#include "PomeliFixture.h"

namespace {

using namespace pomeli_test;

struct Kind {
    const char* name;
    void (*make)(const char* path, const std::string& bytes);
    bool regular;
};
const Kind kKinds[] = {
    {"regular file", [](const char* p, const std::string& b) { PutFile(p, b); }, true},
    {"FIFO", [](const char* p, const std::string&) { ASSERT_EQ(mkfifo(p, 0600), 0); }, false},
    {"folder", [](const char* p, const std::string&) { ASSERT_EQ(mkdir(p, 0755), 0); }, false},
};

TEST_F(PomeliTest, FilesReadAsWrittenOrAsMissing) {
    const std::string stage = StageBytes({{2, 1, 3, 0}});
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // data.dat: a missing file leaves the table as it is.
        ClearFlags[0] = 5;
        k.make(kClearFile, std::string("\x01\0\0\0", 4));
        ReadClearData();
        EXPECT_EQ(ClearFlags[0], k.regular ? 1 : 5);
        std::filesystem::remove_all(kClearFile);

        // A stage: a missing one is empty.
        k.make("stage/stage1-3.dat", stage);
        GameMain play(12);
        EXPECT_EQ(play.TileLayer[CellIndex(2, 1)], k.regular ? 3 : 0);
        std::filesystem::remove_all("stage/stage1-3.dat");

        // The editor's map: a missing one leaves the map being edited as it is.
        k.make("stage.dat", stage);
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
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        PutFile(kClearFile, oldClear);
        PutFile("stage.dat", oldStage);
        k.make("data.dat.new", "left over");
        k.make("stage.dat.new", "left over");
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
