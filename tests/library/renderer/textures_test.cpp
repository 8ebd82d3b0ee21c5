// The texture table: loads from files and resources, the colour key, threaded loads, failures,
// unloading, results at the table's edges, and re-creation after a reset.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/library/renderer/RendererFixture.h"
#include "platform/image/Image.h"
#include "platform/resources/Resources.h"

namespace fs = std::filesystem;

namespace {

class TextureTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        dir = fs::temp_directory_path() / ("ardek_textures_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        RendererTest::TearDown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<uint8_t> Png(const std::vector<uint32_t>& px, unsigned w, unsigned h) {
        platform::image::Source s{px.data(), w, h, w * 4u, false};
        std::vector<uint8_t> out;
        EXPECT_TRUE(platform::image::Encode(platform::image::FileFormat::Png, s, &out));
        return out;
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string p = (dir / name).string();
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return p;
    }
    uint32_t Texel(TextureNumber n, int x, int y) { return r.TextureEntry(n)->texture->Level0().Pixels().Pixel(x, y); }
    fs::path dir;
};

const std::vector<uint32_t> kKeyImage = {0xFFFF00FFu, 0xFF000000u, 0x00FF00FFu, 0xFFFF00FFu, 0x80102030u};

}  // namespace

TEST_F(TextureTest, ColourKeys) {
    Start(8, 8);
    std::string path = Write("key.png", Png(kKeyImage, 5, 1));
    struct Case {
        const char* name;
        ArgbColor key;
        ArgbColor keyAfter;
        std::vector<uint32_t> want;
    } cases[] = {
        {"no key", 0, 0, kKeyImage},
        {"opaque black", 0xFF000000u, 0xFF000000u, {0xFFFF00FFu, 0, 0x00FF00FFu, 0xFFFF00FFu, 0x80102030u}},
        {"top-left pixel", 0x00FFFFFFu, 0xFFFF00FFu, {0, 0xFF000000u, 0x00FF00FFu, 0, 0x80102030u}},
        {"the top-left colour given", 0xFFFF00FFu, 0xFFFF00FFu, {0, 0xFF000000u, 0x00FF00FFu, 0, 0x80102030u}},
        {"a key with alpha 0 matches only alpha 0",
         0x00FF00FFu,
         0x00FF00FFu,
         {0xFFFF00FFu, 0xFF000000u, 0, 0xFFFF00FFu, 0x80102030u}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(r.LoadTextureFile(4, path.c_str(), c.key, 0), 0) << c.name;
        TextureRecord* e = r.TextureEntry(4);
        EXPECT_EQ(e->colorKey, c.keyAfter) << c.name;
        EXPECT_EQ(e->width, 5u);
        EXPECT_EQ(e->height, 1u);
        for (int x = 0; x < 5; ++x) EXPECT_EQ(Hex(Texel(4, x, 0)), Hex(c.want[x])) << c.name << " texel " << x;
        for (ArgbColor k : e->corners) EXPECT_EQ(k, 0xFFFFFFFFu);
    }
}

TEST_F(TextureTest, ResourcesByTypeAndName) {
    Start(8, 8);
    static const std::vector<uint8_t> bytes = Png({0xFF112233u, 0xFF445566u}, 2, 1);
    platform::resources::Register("IMAGE", "RendererTestImage", bytes.data(), bytes.size());
    EXPECT_EQ(r.LoadTextureResource(3, nullptr, "renderertestimage", 0, 0), 0);
    EXPECT_EQ(Texel(3, 1, 0), 0xFF445566u);
    EXPECT_EQ(r.TextureEntry(3)->fromResource, 1);
    EXPECT_EQ(r.LoadTextureResource(3, nullptr, "NoSuchImage", 0, 0), 3);
    EXPECT_EQ(r.GetTextureState(3), 1);  // untouched
    EXPECT_EQ(r.LoadTextureResource(3, nullptr, nullptr, 0, 0), 2);
    // A reset re-creates it from the resource.
    ASSERT_EQ(r.ResetDevice(1), 0);
    EXPECT_EQ(Texel(3, 0, 0), 0xFF112233u);
    platform::resources::Unregister("IMAGE", "RendererTestImage");
}

TEST_F(TextureTest, BadFilesFailAndLeaveTheEntryAsTheResultSays) {
    Start(8, 8);
    std::string good = Write("good.png", Png({0xFF00FF00u}, 1, 1));
    std::vector<uint8_t> png = Png(std::vector<uint32_t>(64 * 64, 0xFF00FF00u), 64, 64);
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::string truncated = Write("cut.png", cut);
    std::string text = Write("text.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    // A BMP header claiming 20000 x 1 pixels: over the cap, refused before any allocation.
    std::vector<uint8_t> bmp(54, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 54 + 20000 * 4);
    put32(10, 54);
    put32(14, 40);
    put32(18, 20000);
    put32(22, 1);
    bmp[26] = 1;
    bmp[28] = 32;
    std::string huge = Write("huge.bmp", bmp);
    struct Case {
        const char* name;
        std::string path;
        int result;
        int stateAfter;  // of an entry that held a texture before
    } cases[] = {
        {"missing file", (dir / "none.png").string(), 3, 1},
        {"not an image", text, 3, 1},
        {"over the size cap", huge, 3, 1},
        {"truncated PNG", truncated, 5, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(r.LoadTextureFile(9, good.c_str(), 0, 0), 0);
        EXPECT_EQ(r.LoadTextureFile(9, c.path.c_str(), 0, 0), c.result) << c.name;
        EXPECT_EQ(r.GetTextureState(9), c.stateAfter) << c.name;
        EXPECT_EQ(r.DrawRegion(9, 0, 0, 0, 0, 1, 1, 0), c.stateAfter ? 0 : 1) << c.name;
    }
    EXPECT_EQ(r.LoadTextureFile(9, nullptr, 0, 0), 2);
    // Threaded, a corrupt image still starts its job (0) and the entry never becomes drawable.
    EXPECT_EQ(r.LoadTextureFile(10, truncated.c_str(), 0, 1), 0);
    r.UnloadTexture(10);  // waits for the job
    EXPECT_EQ(r.GetTextureState(10), 0);
}

TEST_F(TextureTest, ThreadedLoadDrawsOnlyOnceLoaded) {
    Start(8, 8);
    std::string path = Write("t.png", Png({0xFF0000FFu, 0xFFFF0000u, 0xFF00FF00u, 0xFFFFFFFFu}, 2, 2));
    r.ClearTarget(0xFF000000u);
    {
        // The job needs the device to make its texture: held here, it cannot finish.
        std::lock_guard<std::mutex> hold(r.deviceMutex_);
        ASSERT_EQ(r.LoadTextureFile(7, path.c_str(), 0, 1), 0);
        EXPECT_EQ(r.GetTextureState(7), 0);
        EXPECT_EQ(r.DrawRegion(7, 0, 0, 0, 0, 2, 2, 0), 1);
    }
    for (int i = 0; i < 5000 && r.GetTextureState(7) != 1; ++i) usleep(1000);
    ASSERT_EQ(r.GetTextureState(7), 1);
    EXPECT_EQ(r.DrawRegion(7, 2, 2, 0, 0, 2, 2, 0), 0);
    EXPECT_EQ(Pixel(2, 2), 0xFF0000FFu);
    EXPECT_EQ(Pixel(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(1, 1), 0xFF000000u);
    // Threaded blank textures and a release while jobs may still run.
    for (int n = 20; n < 30; ++n) EXPECT_EQ(r.CreateBlankTexture(n, 16, 16, 1), 0);
    for (int n = 30; n < 40; ++n) EXPECT_EQ(r.LoadTextureFile(n, path.c_str(), 0x00FFFFFFu, 1), 0);
    r.ReleaseResources();
    EXPECT_EQ(r.GetTextureState(20), 0);
}

TEST_F(TextureTest, TableEdgesUnloadingAndReplacement) {
    std::string a = Write("a.png", Png({0xFF0000FFu}, 1, 1));
    std::string b = Write("b.png", Png({0xFFFF0000u, 0xFFFF0000u}, 2, 1));
    // Before the table exists every entry operation fails cleanly.
    EXPECT_EQ(r.LoadTextureFile(0, a.c_str(), 0, 0), 1);
    EXPECT_EQ(r.CreateBlankTexture(0, 4, 4, 0), 1);
    EXPECT_EQ(r.UnloadTexture(0), 1);
    EXPECT_EQ(r.GetTextureState(0), 0);
    EXPECT_EQ(r.DrawRegion(0, 0, 0, 0, 0, 1, 1, 0), 1);
    Start(8, 8);
    struct Case {
        const char* name;
        int result;
        int want;
    } cases[] = {
        {"blank of width 0", r.CreateBlankTexture(1, 0, 10, 0), 2},
        {"blank at the capacity", r.CreateBlankTexture(256, 4, 4, 0), 1},
        {"blank at -1", r.CreateBlankTexture(-1, 4, 4, 0), 1},
        {"state of -1", r.GetTextureState(-1), 2},
        {"state at the capacity", r.GetTextureState(256), 2},
        {"state of an empty entry", r.GetTextureState(1), 0},
        {"unload an empty entry", r.UnloadTexture(1), 1},
        {"unload beyond", r.UnloadTexture(300), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.want) << c.name;
    for (int n : {1, 2, 3}) ASSERT_EQ(r.CreateBlankTexture(n, 2, 2, 0), 0);
    EXPECT_EQ(r.UnloadAllTextures(), 3);
    EXPECT_EQ(r.UnloadAllTextures(), 0);
    // Loading over a loaded entry replaces it, and a reset re-creates it from the new source.
    ASSERT_EQ(r.LoadTextureFile(5, a.c_str(), 0, 0), 0);
    ASSERT_EQ(r.LoadTextureFile(5, b.c_str(), 0, 0), 0);
    ASSERT_EQ(r.ResetDevice(1), 0);
    EXPECT_EQ(r.TextureEntry(5)->width, 2u);
    EXPECT_EQ(Texel(5, 1, 0), 0xFFFF0000u);
    struct Pow {
        int n, want;
    } pows[] = {{-5, 2}, {0, 2}, {2, 2}, {3, 4}, {1024, 1024}, {1025, 2048}, {8192, 8192}, {9000, 9000}};
    for (const Pow& p : pows) EXPECT_EQ(r.NextPowerOfTwo(p.n), p.want) << p.n;
    EXPECT_EQ(r.SetTextureCapacity(16), 16u);  // counts for the next table only
    EXPECT_EQ(r.GetTextureState(100), 0);
    r.ReleaseResources();
    EXPECT_EQ(r.UnloadTexture(5), 1);
    EXPECT_EQ(r.GetTextureState(100), 2);
}
