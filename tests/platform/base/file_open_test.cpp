// The one file open: a regular file opens for reading and writing as fopen would; a FIFO, a folder
// or a device fails at once with its reason, for every mode, and never waits for the other end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/FileOpen.h"

namespace {

namespace fs = std::filesystem;
namespace pb = platform::base;

class FileOpen : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/file_open_test_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    std::string Put(const char* name, const std::string& bytes) const {
        const std::string p = Path(name);
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return p;
    }
    std::string Get(const std::string& path) const {
        std::string out;
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return "(none)";
        for (int c; (c = std::fgetc(f)) != EOF;) out += char(c);
        std::fclose(f);
        return out;
    }
    fs::path dir;
};

TEST_F(FileOpen, RegularFilesOpenAsFopenWouldAndTheDescriptorBlocks) {
    struct Case {
        const char* mode;
        const char* written;  // written after the open, then the file is read back
        const char* after;
    } cases[] = {
        {"rb", "", "old"},   {"r+", "N", "Nld"}, {"wb", "new", "new"},
        {"w+b", "xy", "xy"}, {"a", "+", "old+"}, {"ab+", "!", "old!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string p = Put("f.dat", "old");
        FILE* f = pb::OpenRegularFile(p.c_str(), c.mode);
        ASSERT_NE(f, nullptr);
        const int flags = fcntl(fileno(f), F_GETFL);
        EXPECT_EQ(flags & O_NONBLOCK, 0) << "reads and writes wait as on any file";
        EXPECT_NE(fcntl(fileno(f), F_GETFD) & FD_CLOEXEC, 0);
        std::fputs(c.written, f);
        EXPECT_EQ(std::fclose(f), 0);
        EXPECT_EQ(Get(p), c.after);
    }
    // A missing file: made by the writing modes, refused by the reading ones and by "x" when present.
    EXPECT_EQ(pb::OpenRegularFile(Path("missing").c_str(), "rb"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    FILE* made = pb::OpenRegularFile(Path("new.dat").c_str(), "wbx");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    EXPECT_EQ(pb::OpenRegularFile(Path("new.dat").c_str(), "wbx"), nullptr);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(pb::OpenRegularFile(Path("f.dat").c_str(), "ccs=UTF-8"), nullptr);
    EXPECT_EQ(errno, EINVAL);
}

TEST_F(FileOpen, FifosFoldersAndDevicesFailAtOnceInEveryMode) {
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
    // A FIFO with a reader at its other end: a writing open would succeed there without the check.
    ASSERT_EQ(mkfifo(Path("read fifo").c_str(), 0600), 0);
    const int reader = open(Path("read fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct Case {
        std::string path;
        int error;  // for the reading modes; a writing open of a FIFO without a reader gives ENXIO too
    } cases[] = {
        {Path("fifo"), ENXIO}, {Path("read fifo"), ENXIO}, {Path("folder"), EISDIR},
        {"/dev/null", ENXIO},  {"/dev/zero", ENXIO},
    };
    for (const Case& c : cases) {
        for (const char* mode : {"rb", "r+", "wb", "a+"}) {
            SCOPED_TRACE(c.path + " " + mode);
            errno = 0;
            EXPECT_EQ(pb::OpenRegularFile(c.path.c_str(), mode), nullptr);
            if (mode[0] == 'r') {
                EXPECT_EQ(errno, c.error);
            } else {
                EXPECT_NE(errno, 0);
            }
        }
        EXPECT_EQ(pb::OpenRegularDescriptor(c.path.c_str(), O_RDONLY), -1) << c.path;
    }
    char byte;
    EXPECT_LE(read(reader, &byte, 1), 0) << "nothing was written into the FIFO";
    close(reader);
    EXPECT_TRUE(fs::is_fifo(Path("fifo"))) << "left as it was";
}

}  // namespace
