// File slots: open modes, reads and writes, line reads, the table's slots and its file operations.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "library/files/FileIOManagement.h"
#include "library/files/FileIOManagementPub.h"
#include "library/Globals.h"

namespace {

// Each test runs in a fresh folder of its own, so relative names like "./score.dat" are safe.
class FileSlots : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ardek_files_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        ASSERT_NE(getcwd(old_, sizeof old_), nullptr);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(old_), 0);
        std::string cmd = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string dir_;
    char old_[4096];
};

void Put(const std::string& path, const std::string& content) {
    std::ofstream f(path, std::ios::binary);
    f << content;
}

std::string Get(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

struct ModeCase {
    const char* mode;
    bool exists;           // "hello" is in the file before the open
    int open;              // OpenWithMode's result
    int written;           // Write("XY", 2) right after the open
    const char* readBack;  // what a read from the start gives after that write
    const char* after;     // the file after Close; null: no file
};

TEST_F(FileSlots, OpenModesAreNormalisedAsTheSystemExpects) {
    const ModeCase cases[] = {
        {"r", true, 5, 0, "hello", "hello"},
        {"rb", false, -1, 0, nullptr, nullptr},  // a pure read tests for the file first
        {"rt", true, 5, 0, "hello", "hello"},
        {"rw", true, 5, 0, "hello", "hello"},  // folds to "r"
        {"wr", true, 5, 0, "hello", "hello"},  // likewise
        {"r+", true, 5, 2, "XYllo", "XYllo"},
        {"r+", false, -1, 0, nullptr, nullptr},  // no existence test, but the open itself fails
        {"w", true, 0, 2, "", "XY"},             // write only: the read gets nothing
        {"wb+", true, 0, 2, "XY", "XY"},         // w+b
        {"w+", false, 0, 2, "XY", "XY"},
        {"a", true, 5, 2, "helloXY", "helloXY"},  // "a" opens as "a+": readable
        {"ab", true, 5, 2, "helloXY", "helloXY"},
        {"a+", false, 0, 2, "XY", "XY"},
        {"b", true, -1, 0, nullptr, "hello"},   // no access letter
        {"rr", true, -1, 0, nullptr, "hello"},  // r counted twice opens nothing
        {"", true, -1, 0, nullptr, "hello"},
        {"ccs=UTF-8", false, -1, 0, nullptr, nullptr},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(std::string("mode \"") + c.mode + "\" file " + (c.exists ? "present" : "missing"));
        std::remove("m.dat");
        if (c.exists) Put("m.dat", "hello");
        FileIO f;
        ASSERT_EQ(f.OpenWithMode("m.dat", c.mode), c.open);
        if (c.open >= 0) {
            EXPECT_STREQ(f.GetPath(), "m.dat");
            EXPECT_EQ(f.Write("XY", 2), c.written);
            EXPECT_EQ(f.Seek(0, 0), 0);
            char buf[16] = {};
            int got = -5;
            EXPECT_EQ(f.Read(buf, 15, &got), static_cast<int>(std::strlen(c.readBack)));
            EXPECT_EQ(got, static_cast<int>(std::strlen(c.readBack)));
            EXPECT_STREQ(buf, c.readBack);
            EXPECT_EQ(f.GetSize(), c.open) << "writes do not change the size measured at open";
            EXPECT_EQ(f.Close(), 0);
        } else {
            EXPECT_EQ(f.GetSize(), -1);
            EXPECT_EQ(f.GetPath(), nullptr);
        }
        if (c.after) {
            EXPECT_EQ(Get("m.dat"), c.after);
        } else {
            EXPECT_FALSE(Exists("m.dat"));
        }
    }
    ASSERT_EQ(mkdir("folder", 0755), 0);
    for (const char* mode : {"r", "rb", "r+", "a"}) {
        FileIO f;
        EXPECT_EQ(f.OpenWithMode("folder", mode), -1) << "a folder is no file, mode " << mode;
    }
}

TEST_F(FileSlots, ScoreFileRoundTripThroughSlotOne) {
    FileIOManagement table;
    EXPECT_EQ(table.OpenWithMode(1, "./score.dat", "rb"), -1);
    EXPECT_EQ(table.Close(1), -1) << "the failed open leaves the entry closed";

    const int32_t scores[5] = {50000, 40000, 30000, 20000, 10000};
    ASSERT_EQ(table.OpenWithMode(1, "./score.dat", "wb+"), 0);
    for (int32_t s : scores) EXPECT_EQ(table.WriteString(1, reinterpret_cast<const char*>(&s), 4), 4);
    EXPECT_EQ(table.Close(1), 0);

    ASSERT_EQ(table.OpenWithMode(1, "./score.dat", "rb"), 20);
    for (int32_t expected : scores) {
        int32_t v = 0;
        EXPECT_EQ(table.Read(1, &v, 4), 4);
        EXPECT_EQ(v, expected);
    }
    int32_t extra = 0;
    EXPECT_EQ(table.Read(1, &extra, 4), 0);
    EXPECT_EQ(table.Tell(1), 20);
    EXPECT_EQ(table.Close(1), 0);
}

TEST_F(FileSlots, BadAndEmptySlotsAreRefused) {
    FileIOManagement table;
    Put("a.dat", "abc");
    char buf[8];
    int got = 0;
    for (FileSlot slot : {16, -1, 5 /* never opened */}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_EQ(table.Open(slot, "a.dat"), -1) << "an empty slot is not filled";
        EXPECT_EQ(table.Read(slot, buf, 4, &got), -1);
        EXPECT_EQ(table.ReadAllocated(slot, 4, &got), nullptr);
        EXPECT_EQ(table.Seek(slot, 0, 0), -1);
        EXPECT_EQ(table.Write(slot, "x", 1), -1);
        EXPECT_EQ(table.Tell(slot), -1);
        EXPECT_EQ(table.GetSize(slot), -1);
        EXPECT_EQ(table.Close(slot), -1);
        EXPECT_EQ(table.DeleteEntry(slot), -1);
        EXPECT_EQ(table.ReadLine(slot, buf, 8), 0);
        EXPECT_EQ(table.ReadLineAllocated(slot, 0), nullptr);
        EXPECT_EQ(table.WriteString(slot, "x", 1), -1);
        EXPECT_EQ(table.RemoveEntryFile(slot), -1);
        EXPECT_EQ(table.RenameEntryFile(slot, "b.dat"), -1);
        EXPECT_EQ(table.ReplaceEntryFile(slot, 0), -1);
        EXPECT_EQ(table.GetFile(slot), nullptr);
        EXPECT_EQ(table.GetFileEntry(slot), nullptr);
    }
    EXPECT_EQ(table.OpenWithMode(16, "a.dat", "r"), -1);
    EXPECT_EQ(table.OpenWithMode(-1, "a.dat", "r"), -1);
    EXPECT_EQ(Get("a.dat"), "abc");
}

TEST_F(FileSlots, PlainOpenReopensAnEntryForReading) {
    FileIOManagement table;
    Put("a.dat", "abc");
    Put("b.dat", "defgh");
    ASSERT_EQ(table.OpenWithMode(3, "a.dat", "wb+"), 0);
    FileIO* entry = table.GetFile(3);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(table.GetFileEntry(3), entry);
    EXPECT_EQ(table.Open(3, "b.dat"), 5) << "the open entry is closed and reopened for reading";
    EXPECT_EQ(table.GetFile(3), entry) << "the same object is reused";
    EXPECT_EQ(table.Write(3, "zz", 2), 0);
    EXPECT_EQ(Get("b.dat"), "defgh");
    EXPECT_EQ(table.Close(3), 0);
    EXPECT_EQ(table.Close(3), -1);
    EXPECT_EQ(table.Open(3, "missing.dat"), -1);
    EXPECT_EQ(table.GetFile(3), entry) << "closing keeps the object";
}

TEST_F(FileSlots, CloseAllCountsOpenEntriesAndDeleteEmptiesSlot) {
    FileIOManagement table;
    ASSERT_EQ(table.OpenWithMode(0, "a.dat", "w"), 0);
    ASSERT_EQ(table.OpenWithMode(4, "b.dat", "w"), 0);
    ASSERT_EQ(table.OpenWithMode(9, "c.dat", "w"), 0);
    ASSERT_EQ(table.Close(9), 0);
    EXPECT_EQ(table.CloseAll(), 2);
    EXPECT_EQ(table.CloseAll(), 0);
    EXPECT_EQ(table.DeleteEntry(4), 0);
    EXPECT_EQ(table.GetFile(4), nullptr);
    EXPECT_EQ(table.DeleteEntry(4), -1);
    EXPECT_NE(table.GetFile(0), nullptr);
}

TEST_F(FileSlots, WriteStringMeasuresTextWhenLengthIsNotPositive) {
    const struct {
        const char* text;
        int length;
        int result;
        std::string file;
    } cases[] = {
        {"abc", 0, 3, "abc"}, {"abc", -4, 3, "abc"},
        {"abc", 2, 2, "ab"},  {"a\0bc", 4, 4, std::string("a\0bc", 4)},  // an explicit length passes zero bytes through
        {"", 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        FileIO f;
        ASSERT_EQ(f.OpenWithMode("w.dat", "wb"), 0);
        EXPECT_EQ(f.WriteString(c.text, c.length), c.result);
        f.Close();
        EXPECT_EQ(Get("w.dat"), c.file);
    }
    FileIO f;
    ASSERT_EQ(f.OpenWithMode("w.dat", "wb"), 0);
    EXPECT_EQ(f.Write("abc", 0), 0) << "Write takes the length as given";
    EXPECT_EQ(f.Write("abc", -1), 0);
    f.Close();
    EXPECT_EQ(Get("w.dat"), "");
    FileIO closed;
    EXPECT_EQ(closed.WriteString("abc", 0), -1);
    EXPECT_EQ(closed.Write("abc", 3), -1);
}

TEST_F(FileSlots, ReadLineCutsAtBufferAndNewline) {
    Put("l.txt", "abcdefghij\nxy");
    FileIO f;
    ASSERT_EQ(f.OpenWithMode("l.txt", "r"), 13);
    char buf[8];
    int length = -1;
    const struct {
        int result;
        const char* text;
    } steps[] = {{1, "abcdefg"}, {1, "hij\n"}, {1, "xy"}, {0, ""}};
    for (const auto& s : steps) {
        EXPECT_EQ(f.ReadLine(buf, sizeof buf, &length), s.result);
        EXPECT_EQ(length, static_cast<int>(std::strlen(s.text)));
        if (s.result) {
            EXPECT_STREQ(buf, s.text);
        }
    }
    EXPECT_EQ(f.ReadLine(nullptr, 8, &length), 0);
    f.Close();
    EXPECT_EQ(f.ReadLine(buf, sizeof buf, &length), 0);
}

TEST_F(FileSlots, ReadLineAllocatedGrowsToWholeLine) {
    const std::string longLine(3000, 'q');
    Put("l.txt", longLine + "\nshort\nlast");
    FileIOManagement table;
    ASSERT_EQ(table.OpenWithMode(2, "l.txt", "r"), 3000 + 1 + 6 + 4);
    const char* expected[] = {nullptr, "short\n", "last", ""};
    for (const char* e : expected) {
        char* line = table.ReadLineAllocated(2, 0);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(std::string(line), e ? std::string(e) : longLine + "\n");
        std::free(line);
    }

    // A fixed size reads one piece of the line and never grows.
    ASSERT_EQ(table.Seek(2, 0, 0), 0);
    char* piece = table.ReadLineAllocated(2, 100);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(std::string(piece), std::string(99, 'q'));
    std::free(piece);

    // Small buffer sizes take more steps to the same line.
    ASSERT_EQ(table.Seek(2, 0, 0), 0);
    ASSERT_EQ(table.GetFile(2)->SetBufferSize(2), 0);
    char* line = table.ReadLineAllocated(2, 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::string(line), longLine + "\n");
    std::free(line);
}

// Zero bytes are part of a line: counted, kept, and never merge it with the next one.
TEST_F(FileSlots, LineReadsKeepZeroBytes) {
    Put("z.dat", std::string("a\0b\ncd\n\0\0\0\0\0\0\0\0\0\0x\n", 19));
    FileIO f;
    ASSERT_EQ(f.OpenWithMode("z.dat", "rb"), 19);
    char buf[16];
    int length = 0;
    ASSERT_EQ(f.ReadLine(buf, sizeof buf, &length), 1);
    EXPECT_EQ(std::string(buf, length), std::string("a\0b\n", 4));
    ASSERT_EQ(f.ReadLine(buf, sizeof buf, &length), 1);
    EXPECT_EQ(std::string(buf, length), "cd\n");

    ASSERT_EQ(f.Seek(0, 0), 0);
    ASSERT_EQ(f.SetBufferSize(3), 0);  // the third line needs several steps
    const std::string lines[] = {std::string("a\0b\n", 4), "cd\n", std::string(10, '\0') + "x\n"};
    for (const std::string& expected : lines) {
        char* line = f.ReadLineAllocated(0);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(std::string(line, expected.size()), expected);
        std::free(line);
    }
    char* end = f.ReadLineAllocated(0);
    ASSERT_NE(end, nullptr);
    EXPECT_STREQ(end, "");
    std::free(end);
}

// A line far longer than the buffer, read whole in steps that double (a slow read shows as the
// test's time-out, not as a timed check).
TEST_F(FileSlots, VeryLongLineIsReadWhole) {
    const std::string longLine(8 << 20, 'L');
    Put("long.txt", longLine + "\nnext\n");
    FileIO f;
    ASSERT_EQ(f.OpenWithMode("long.txt", "r"), int(longLine.size() + 6));
    ASSERT_EQ(f.SetBufferSize(2), 0);
    char* line = f.ReadLineAllocated(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::strlen(line), longLine.size() + 1);
    std::free(line);
    char buf[8];
    int length = 0;
    EXPECT_EQ(f.ReadLine(buf, sizeof buf, &length), 1);
    EXPECT_STREQ(buf, "next\n");
}

// Only regular files open; a FIFO would block the open (for reading) or every read.
TEST_F(FileSlots, FoldersFifosAndDevicesAreRefusedWithoutBlocking) {
    ASSERT_EQ(mkdir("folder", 0755), 0);
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    FileIO f;
    for (const char* path : {"folder", "fifo", "/dev/zero", "/dev/null"})
        for (const char* mode : {"rb", "r+", "wb", "a"})
            EXPECT_EQ(f.OpenWithMode(path, mode), -1) << path << " " << mode;
}

// A write that cannot reach the file (here a file size limit) shows in Close's result.
TEST_F(FileSlots, CloseReportsAFlushThatFailed) {
    FileIO f;
    ASSERT_EQ(f.OpenWithMode("big.dat", "wb"), 0);
    ASSERT_EQ(f.Write(std::string(100, 'x').data(), 100), 100);  // buffered, not yet written
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int closed = f.Close();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(closed, -1);
    EXPECT_EQ(f.GetSize(), -1) << "closed all the same";
}

TEST_F(FileSlots, AllocatingReadUsesBufferSize) {
    Put("r.dat", "0123456789");
    FileIO f;
    ASSERT_EQ(f.OpenWithMode("r.dat", "rb"), 10);
    ASSERT_EQ(f.SetBufferSize(4), 0);
    int got = -1;
    char* block = static_cast<char*>(f.ReadAllocated(0, &got));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(got, 4);
    EXPECT_EQ(std::string(block, 4), "0123");
    std::free(block);
    block = static_cast<char*>(f.ReadAllocated(16, &got));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(got, 6);
    EXPECT_EQ(std::string(block, 16), std::string("456789") + std::string(10, '\0')) << "zero-filled";
    std::free(block);
    f.Close();
    EXPECT_EQ(f.ReadAllocated(0, &got), nullptr);
    EXPECT_EQ(f.ReadLineAllocated(0), nullptr);
}

TEST_F(FileSlots, SizesThatCannotWorkAreRefused) {
    Put("r.dat", "line\n");
    FileIO f;
    ASSERT_EQ(f.OpenWithMode("r.dat", "r"), 5);
    for (int n : {-1, 0, 1}) EXPECT_EQ(f.SetBufferSize(n), -1) << n;
    char buf[8];
    int got = 7, length = 7;
    EXPECT_EQ(f.Read(buf, -1, &got), -1);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(f.ReadAllocated(-1, &got), nullptr);
    for (int size : {-5, 0, 1}) {
        EXPECT_EQ(f.ReadLine(buf, size, &length), 0) << size;
        EXPECT_EQ(length, 0);
    }
    for (int size : {-1, 1}) EXPECT_EQ(f.ReadLineAllocated(size), nullptr) << size;
    // The refusals consumed nothing: the default buffer size still reads the line.
    char* line = f.ReadLineAllocated(0);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line, "line\n");
    std::free(line);
}

TEST_F(FileSlots, ResizeTableDropsAndAddsSlots) {
    FileIOManagement table;
    ASSERT_EQ(table.OpenWithMode(2, "two.dat", "w"), 0);
    ASSERT_EQ(table.OpenWithMode(10, "ten.dat", "w"), 0);
    ASSERT_EQ(table.WriteString(10, "ten", 0), 3);
    EXPECT_EQ(table.ResizeTable(4), 0);
    EXPECT_EQ(Get("ten.dat"), "ten") << "the dropped entry was closed";
    EXPECT_EQ(table.GetFile(10), nullptr);
    EXPECT_EQ(table.OpenWithMode(4, "x.dat", "w"), -1) << "count is 4";
    EXPECT_EQ(table.WriteString(2, "two", 0), 3) << "slot 2 stays open";
    EXPECT_EQ(table.ResizeTable(16), 0);
    for (FileSlot s = 4; s < 16; ++s) EXPECT_EQ(table.GetFile(s), nullptr) << s;
    EXPECT_EQ(table.OpenWithMode(15, "x.dat", "w"), 0);
    EXPECT_EQ(table.Tell(2), 3);
    EXPECT_EQ(table.ResizeTable(-1), -1) << "a negative count would ask for 32 GiB";
    EXPECT_EQ(table.WriteString(15, "x", 0), 1) << "and changes nothing";
    EXPECT_EQ(table.Tell(2), 3) << "slot 2 is still open where it was";
}

TEST_F(FileSlots, RemoveEntryFileDeletesTheOpenFile) {
    FileIOManagement table;
    Put("gone.dat", "x");
    ASSERT_EQ(table.OpenWithMode(0, "gone.dat", "r"), 1);
    EXPECT_EQ(table.RemoveEntryFile(0), 0);
    EXPECT_FALSE(Exists("gone.dat"));
    EXPECT_EQ(table.GetSize(0), -1) << "the entry is closed";
    EXPECT_EQ(table.RemoveEntryFile(0), -1) << "not open";

    ASSERT_EQ(table.OpenWithMode(0, "again.dat", "w"), 0);
    ASSERT_EQ(unlink("again.dat"), 0);
    EXPECT_EQ(table.RemoveEntryFile(0), -1) << "nothing left to delete";
}

// Renaming a file that is open in a slot would send that slot's later writes to the unlinked
// file; both operations refuse and change nothing.
TEST_F(FileSlots, ReplaceAndRenameRefuseWhileTheirEntriesAreOpen) {
    FileIOManagement table;
    Put("score.dat", "OLD");
    ASSERT_EQ(table.OpenWithMode(0, "score.tmp", "wb"), 0);
    ASSERT_EQ(table.WriteString(0, "NEW", 0), 3);
    ASSERT_EQ(table.OpenWithMode(1, "score.dat", "ab"), 3);
    const struct {
        const char* name;
        int result;
    } cases[] = {
        {"replace open over open", table.ReplaceEntryFile(0, 1)},
        {"rename open over a file open in another slot", table.RenameEntryFile(0, "score.dat")},
        {"rename open to a free name", table.RenameEntryFile(0, "free.dat")},
        {"replace onto an empty slot", table.ReplaceEntryFile(0, 7)},
        {"rename a bad slot", table.RenameEntryFile(99, "free.dat")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, -1) << c.name;
    EXPECT_EQ(table.WriteString(1, "+", 0), 1);
    EXPECT_EQ(table.CloseAll(), 2);
    EXPECT_EQ(Get("score.tmp"), "NEW");
    EXPECT_EQ(Get("score.dat"), "OLD+") << "the other slot's write reached its file";
    EXPECT_FALSE(Exists("free.dat"));
    EXPECT_EQ(table.ReplaceEntryFile(0, 1), -1) << "closed entries";
}

TEST_F(FileSlots, ShiftJisPathsWithWindowsSeparators) {
    ASSERT_EQ(mkdir("sub", 0755), 0);
    // "sub\ソ.dat": the second byte of ソ (0x83 0x5C) is a backslash byte and no separator.
    const char* path = "sub\\\x83\x5c.dat";
    FileIOManagement table;
    ASSERT_EQ(table.OpenWithMode(0, path, "wb"), 0);
    EXPECT_STREQ(table.GetFile(0)->GetPath(), path) << "the path is kept as given";
    EXPECT_EQ(table.WriteString(0, "so", 0), 2);
    EXPECT_EQ(table.Close(0), 0);
    EXPECT_EQ(Get("sub/\xe3\x82\xbd.dat"), "so");
    ASSERT_EQ(table.OpenWithMode(0, path, "rb"), 2);
    EXPECT_EQ(table.RemoveEntryFile(0), 0);
    EXPECT_FALSE(Exists("sub/\xe3\x82\xbd.dat"));
}

TEST_F(FileSlots, TeardownClosesEverything) {
    auto* table = new FileIOManagement();
    ASSERT_EQ(table->OpenWithMode(0, "a.dat", "w"), 0);
    ASSERT_EQ(table->WriteString(0, "kept", 0), 4);
    ASSERT_EQ(table->OpenWithMode(15, "b.dat", "w"), 0);
    delete table;
    EXPECT_EQ(Get("a.dat"), "kept");

    // A file deleted through the stream interface is closed and releases its path.
    ArdekIO* io = new FileIO();
    ASSERT_EQ(static_cast<FileIO*>(io)->OpenWithMode("c.dat", "w"), 0);
    ASSERT_EQ(io->Write("c", 1), 1);
    delete io;
    EXPECT_EQ(Get("c.dat"), "c");
}

TEST_F(FileSlots, FacadeForwardsToTheTableAndWritesText) {
    FileIOManagement table;
    FileIOManagementPub facade;
    FileIOManagement* saved = TheFileTable;
    TheFileTable = &table;
    EXPECT_EQ(facade.OpenWithMode(16, "f.dat", "w"), -1);
    ASSERT_EQ(facade.OpenWithMode(3, "f.dat", "wb+"), 0);
    EXPECT_EQ(facade.Write(3, "text\0more", 0), 4) << "Write stops at the first zero byte";
    EXPECT_EQ(facade.Write(3, "ab", 2), 2);
    EXPECT_EQ(facade.WriteString(3, "\n", 0), 1);
    EXPECT_EQ(facade.Tell(3), 7);
    EXPECT_EQ(facade.Seek(3, 0, 0), 0);
    char buf[16] = {};
    EXPECT_EQ(facade.ReadLine(3, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "textab\n");
    EXPECT_EQ(facade.Seek(3, 0, 0), 0);
    char* line = facade.ReadLineAllocated(3, 0);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line, "textab\n");
    std::free(line);
    EXPECT_EQ(facade.Seek(3, 4, 0), 0);
    int got = 0;
    void* block = facade.ReadAllocated(3, 2, &got);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(got, 2);
    std::free(block);
    EXPECT_EQ(facade.Read(3, buf, 4, &got), 1);
    EXPECT_EQ(facade.GetSize(3), 0);
    EXPECT_EQ(facade.GetFile(3), table.GetFile(3));
    EXPECT_EQ(facade.GetFileEntry(3), table.GetFile(3));
    EXPECT_EQ(facade.CloseAll(), 1);
    EXPECT_EQ(facade.Close(3), -1);
    EXPECT_EQ(facade.DeleteEntry(3), 0);
    EXPECT_EQ(table.GetFile(3), nullptr);
    TheFileTable = saved;
    EXPECT_EQ(Get("f.dat"), "textab\n");
}

}  // namespace
