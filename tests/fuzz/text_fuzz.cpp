// Shift-JIS and UTF-8 conversion, system paths, and cutting text without splitting a character.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/base/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace base = platform::base;
    fuzz::Input in(data, size);
    const size_t max = in.Byte();
    const std::string text = in.Rest();
    base::Cp932ToUtf8(text);
    base::Utf8ToCp932(text);
    base::Utf8ToCp932(base::Cp932ToUtf8(text));
    base::SystemPathToUtf8(text);
    const size_t cut = base::Cp932CutLength(text, max);
    if (cut > max || cut > text.size()) std::abort();
    return 0;
}
