// Byte sources: disk, memory and resource sources and their factories.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "library/sound/FileSources.h"
#include "platform/base/Text.h"
#include "platform/resources/Resources.h"
#include "tests/library/sound/SoundFixtures.h"

namespace {

using namespace soundtest;
using Ostrel::IFile;

int OpenDescriptorCount() {
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    while (d && readdir(d)) ++n;
    if (d) closedir(d);
    return n;
}

// One step of a read/seek script: a seek (offset, relative) expecting a result and a position,
// or a read of count bytes expecting that many and the first byte's value.
struct Step {
    enum Kind { SeekTo, ReadN, ReadNull } kind;
    int64_t arg;
    bool relative;
    uint32_t expectCount;  // bytes read, or 1/0 for the seek result
    uint32_t expectPos;
};

struct ScriptCase {
    const char* name;
    std::vector<Step> steps;
};

// Every script runs on a 10-byte ramp 0..9.
const ScriptCase kScripts[] = {
    {"ReadFromStart", {{Step::ReadN, 4, false, 4, 4}, {Step::ReadN, 3, false, 3, 7}}},
    {"ReadRunningPastEndIsCut", {{Step::SeekTo, 8, false, 1, 8}, {Step::ReadN, 4, false, 2, 10}}},
    {"ReadAtSizeGivesZero", {{Step::SeekTo, 10, false, 1, 10}, {Step::ReadN, 1, false, 0, 10}}},
    {"NegativeSeekHoldsAtZero", {{Step::SeekTo, 5, false, 1, 5}, {Step::SeekTo, -3, false, 1, 0}}},
    {"SeekBeyondSizeHoldsAtSize", {{Step::SeekTo, 11, false, 1, 10}, {Step::SeekTo, INT64_MAX, false, 1, 10}}},
    {"RelativeSeekCountsFromPosition",
     {{Step::SeekTo, 3, false, 1, 3},
      {Step::SeekTo, 4, true, 1, 7},
      {Step::ReadN, 1, false, 1, 8},
      {Step::SeekTo, -10, true, 1, 0},
      {Step::SeekTo, INT64_MIN, true, 1, 0}}},
    {"NullDestinationReadsNothing", {{Step::ReadNull, 4, false, 0, 0}}},
};

struct SourceKind {
    const char* name;
    std::function<std::unique_ptr<IFile>(const TempDir&, const Bytes&)> make;
};

const SourceKind kSpanKinds[] = {
    {"Memory", [](const TempDir& dir,
                  const Bytes& b) { return Ostrel::CreateFileSource(dir.Write("ramp.bin", b).c_str(), true); }},
    {"Resource",
     [](const TempDir&, const Bytes& b) {
         static Bytes kept;  // registered bytes must outlive the lookup
         kept = b;
         platform::resources::Register("SOUND", "RAMP", kept.data(), kept.size());
         return Ostrel::CreateResourceSource(nullptr, "ramp");
     }},
    // The disk source follows the same script except at its edges (see DiskSourceEdges).
};

class SpanSourceScripts : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(SpanSourceScripts, ReadAndSeekAsScripted) {
    const SourceKind& kind = kSpanKinds[std::get<0>(GetParam())];
    const ScriptCase& script = kScripts[std::get<1>(GetParam())];
    TempDir dir;
    std::unique_ptr<IFile> src = kind.make(dir, Ramp(10));
    ASSERT_TRUE(src);
    EXPECT_EQ(src->GetSize(), 10u);
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const Step& s = script.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        uint8_t buf[16] = {0xEE};
        uint32_t pos = src->Tell();
        if (s.kind == Step::SeekTo) {
            EXPECT_EQ(src->Seek(s.arg, s.relative) ? 1u : 0u, s.expectCount);
        } else {
            uint32_t n = src->Read(s.kind == Step::ReadNull ? nullptr : buf, static_cast<uint32_t>(s.arg));
            ASSERT_EQ(n, s.expectCount);
            for (uint32_t k = 0; k < n; ++k) EXPECT_EQ(buf[k], pos + k);
        }
        EXPECT_EQ(src->Tell(), s.expectPos);
    }
}

INSTANTIATE_TEST_SUITE_P(, SpanSourceScripts,
                         ::testing::Combine(::testing::Range(0, int(std::size(kSpanKinds))),
                                            ::testing::Range(0, int(std::size(kScripts)))),
                         [](const auto& info) {
                             return std::string(kSpanKinds[std::get<0>(info.param)].name) +
                                    kScripts[std::get<1>(info.param)].name;
                         });

TEST(DiskSource, ReadsTellsAndSeeksTheFile) {
    TempDir dir;
    auto src = Ostrel::CreateFileSource(dir.Write("ramp.bin", Ramp(10)).c_str(), false);
    ASSERT_TRUE(src);
    EXPECT_NE(dynamic_cast<Ostrel::DiskFile*>(src.get()), nullptr);
    EXPECT_EQ(src->GetSize(), 10u);
    uint8_t buf[16] = {};
    EXPECT_EQ(src->Read(buf, 4), 4u);
    EXPECT_EQ(buf[3], 3);
    EXPECT_TRUE(src->Seek(2, true));
    EXPECT_EQ(src->Tell(), 6u);
    EXPECT_EQ(src->Read(buf, 16), 4u);  // cut at the end of the file
    EXPECT_EQ(buf[0], 6);
    EXPECT_EQ(src->Read(nullptr, 4), 0u);
    // As a file pointer does: before the start fails and keeps the position, past the end is allowed.
    EXPECT_FALSE(src->Seek(-1, false));
    EXPECT_EQ(src->Tell(), 10u);
    EXPECT_TRUE(src->Seek(100, false));
    EXPECT_EQ(src->Tell(), 100u);
    EXPECT_EQ(src->Read(buf, 4), 0u);
}

TEST(SourceFactories, FailuresLeaveNothingOpen) {
    TempDir dir;
    mkdir((dir.Path() + "/folder").c_str(), 0755);
    mkfifo((dir.Path() + "/fifo.wav").c_str(), 0600);         // would block an open that waits for a writer
    const std::string huge = dir.Write("huge.wav", Ramp(4));  // sparse, past what memory loads
    ASSERT_EQ(truncate(huge.c_str(), Ostrel::MemoryFile::kMaxLoadedBytes + 1), 0);
    int before = OpenDescriptorCount();
    for (bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "memory" : "disk");
        for (const std::string& path :
             {dir.Path() + "/missing.wav", dir.Path() + "/folder", dir.Path() + "/fifo.wav", std::string("/dev/zero")})
            EXPECT_FALSE(Ostrel::CreateFileSource(path.c_str(), inMemory)) << path;
        EXPECT_FALSE(Ostrel::CreateFileSource(nullptr, inMemory));
    }
    EXPECT_FALSE(Ostrel::CreateFileSource(huge.c_str(), true));
    EXPECT_TRUE(Ostrel::CreateFileSource(huge.c_str(), false)) << "streamed sounds have no size limit";
    EXPECT_EQ(OpenDescriptorCount(), before);
    // A memory source keeps no descriptor once loaded; a disk source keeps one until destroyed.
    std::string path = dir.Write("a.bin", Ramp(3));
    auto memory = Ostrel::CreateFileSource(path.c_str(), true);
    EXPECT_EQ(OpenDescriptorCount(), before);
    {
        auto disk = Ostrel::CreateFileSource(path.c_str(), false);
        EXPECT_EQ(OpenDescriptorCount(), before + 1);
    }
    EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST(SourceFactories, ShiftJisPathWithBackslashes) {
    TempDir dir;
    const std::string folder = "\xE9\x9F\xB3\xE5\xA3\xB0";  // "音声" in UTF-8
    mkdir((dir.Path() + "/" + folder).c_str(), 0755);
    dir.Write(folder + "/se.bin", Ramp(5));
    std::string systemPath = platform::base::Utf8ToCp932(dir.Path() + "\\" + folder + "\\se.bin");
    for (bool inMemory : {false, true}) {
        auto src = Ostrel::CreateFileSource(systemPath.c_str(), inMemory);
        ASSERT_TRUE(src) << (inMemory ? "memory" : "disk");
        EXPECT_EQ(src->GetSize(), 5u);
    }
}

TEST(MemorySource, EmptyFileLoadsAndReadsNothing) {
    TempDir dir;
    auto src = Ostrel::CreateFileSource(dir.Write("empty.bin", {}).c_str(), true);
    ASSERT_TRUE(src);
    uint8_t b;
    EXPECT_EQ(src->GetSize(), 0u);
    EXPECT_EQ(src->Read(&b, 1), 0u);
}

TEST(Sources, SecondOpenIsRefused) {
    TempDir dir;
    std::string path = dir.Write("a.bin", Ramp(4));
    Ostrel::DiskFile disk;
    EXPECT_TRUE(disk.Open(path.c_str()));
    EXPECT_FALSE(disk.Open(path.c_str()));
    Ostrel::MemoryFile memory;
    EXPECT_TRUE(memory.Open(path.c_str()));
    EXPECT_FALSE(memory.Open(path.c_str()));
    EXPECT_EQ(memory.GetSize(), 4u);
}

TEST(Sources, UnopenedSourcesGiveZeroAndFalse) {
    Ostrel::DiskFile disk;
    Ostrel::MemoryFile memory;
    Ostrel::ResourceFile resource(nullptr, 10);
    uint8_t b[4];
    for (IFile* src : std::initializer_list<IFile*>{&disk, &memory, &resource}) {
        EXPECT_EQ(src->Read(b, 4), 0u);
        EXPECT_EQ(src->GetSize(), 0u);
        EXPECT_EQ(src->Tell(), 0u);
        EXPECT_FALSE(src->Seek(0, false));
    }
}

TEST(ResourceSource, FindsSoundsByNameOrNumberOnly) {
    static const uint8_t bytes[] = {1, 2, 3};
    platform::resources::Register("SOUND", "Jump", bytes, sizeof bytes);
    platform::resources::Register("SOUND", "#7", bytes, 2);
    platform::resources::Register("IMAGE", "Title", bytes, sizeof bytes);
    auto byName = Ostrel::CreateResourceSource(nullptr, "JUMP");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->GetSize(), 3u);
    auto byNumber = Ostrel::CreateResourceSource(nullptr, reinterpret_cast<const char*>(uintptr_t{7}));
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(byNumber->GetSize(), 2u);
    EXPECT_FALSE(Ostrel::CreateResourceSource(nullptr, "Title"));  // not of type "SOUND"
    EXPECT_FALSE(Ostrel::CreateResourceSource(nullptr, "missing"));
    EXPECT_FALSE(Ostrel::CreateResourceSource(nullptr, nullptr));
}

}  // namespace
