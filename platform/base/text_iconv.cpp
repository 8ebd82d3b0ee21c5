#include "platform/base/Text.h"

#include <cerrno>
#include <iconv.h>

namespace platform::base {
namespace {

// Converts with iconv, replacing what does not convert by `bad` and skipping one input byte.
std::string Convert(const char* to, const char* from, std::string_view in, std::string_view bad) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    out.reserve(in.size() * 3 / 2 + 4);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, dst - buf);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (a cut double-byte character): replace one byte and go on.
            out.append(bad);
            ++src;
            --srcLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view sjis) { return Convert("UTF-8", "CP932", sjis, "\xEF\xBF\xBD"); }

std::string Utf8ToCp932(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8, "?"); }

std::string SystemPathToUtf8(std::string_view sjisPath) {
    std::string p = Cp932ToUtf8(sjisPath);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

size_t Cp932CutLength(std::string_view s, size_t max) {
    size_t i = 0;
    while (i < s.size()) {
        // A lead byte with no trail byte left is a cut character too: it is not kept.
        size_t step = IsCp932LeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
        if (i + step > max || i + step > s.size()) break;
        i += step;
    }
    return i;
}

}  // namespace platform::base
