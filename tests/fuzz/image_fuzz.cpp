// Image headers and decoding (texture files and image resources).
#include <cstdint>
#include <cstdlib>

#include "platform/image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace img = platform::image;
    img::Info info;
    const bool hasInfo = img::ReadInfoFromMemory(data, size, &info);
    img::Image image;
    if (img::DecodeMemory(data, size, &image)) {
        // A decoded image is the size its header gave, with every pixel present.
        if (!hasInfo || image.width != info.width || image.height != info.height ||
            image.pixels.size() != size_t(image.width) * image.height)
            std::abort();
    }
    return 0;
}
