// PNG decoding on libpng (internal to platform/image).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/image/Image.h"

namespace platform::image {

// Decodes a PNG whose header gave `info` into image->pixels, which the caller has sized to
// info.width * info.height. False on any libpng error, a read past the last byte, or a size that is
// not the header's; the pixels are then undefined.
bool DecodePng(const uint8_t* data, size_t size, const Info& info, Image* image);

}  // namespace platform::image
