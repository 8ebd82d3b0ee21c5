// PNG and JPG encoders on libpng and libjpeg (internal to platform/image).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/image/Image.h"

namespace platform::image {

// Encode into *out (replaced); false when the library reports an error. Sizes checked by the caller.
bool EncodePng(const Source& source, std::vector<uint8_t>* out);
bool EncodeJpg(const Source& source, std::vector<uint8_t>* out);

}  // namespace platform::image
