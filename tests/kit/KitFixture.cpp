#include "KitFixture.h"

#include "platform/image/Image.h"

namespace kit_test {

kit::Handle MakeImage(int w, int h, const std::vector<uint32_t>& pixels) {
    static int serial = 0;
    std::string path = "kit_test_image_" + std::to_string(serial++) + ".png";
    platform::image::Source src;
    src.pixels = pixels.data();
    src.width = static_cast<unsigned>(w);
    src.height = static_cast<unsigned>(h);
    src.pitch = static_cast<size_t>(w) * 4;
    EXPECT_TRUE(platform::image::SaveFile(path, platform::image::FileFormat::Png, src));
    kit::Handle image = kit::LoadImage(path.c_str());
    std::remove(path.c_str());
    return image;
}

std::vector<int> Pixels(int x, int y, int w, int h) {
    std::vector<int> out;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(kit::ReadPixel(x + i, y + j));
    return out;
}

}  // namespace kit_test
