// "score.txt": one Shift-JIS line, the fixed text and the best score right-aligned in four places.
#include "Status.h"

#include "Ardek.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
constexpr const char kLineFormat[] = "『足軽』戦闘 : %4d点";
constexpr const char kFixedText[] = "『足軽』戦闘";
// The game writes a line of under 40 bytes; a longer file is read this far and no further.
constexpr int kReadLimit = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

int FormatBestScore(int32_t best, char* out, int size) { return std::snprintf(out, size, kLineFormat, best); }

// The line is matched as a formatted read would: the fixed text byte for byte, any white space
// (also none) where the format has a blank, then the number with an optional sign. The number is
// read with all of its digits (the field width of the format would cut a five-digit best short)
// and must lie in 0 .. 2^31-1.
bool ParseBestScore(const char* text, int length, int32_t* best) {
    const int fixed = static_cast<int>(sizeof kFixedText - 1);
    if (length < fixed || std::memcmp(text, kFixedText, fixed) != 0) return false;
    int i = fixed;
    auto skipBlanks = [&] {
        while (i < length && IsBlank(text[i])) ++i;
    };
    skipBlanks();
    if (i >= length || text[i] != ':') return false;
    ++i;
    skipBlanks();
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= length || text[i] < '0' || text[i] > '9') return false;
    int64_t value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT32_MAX) return false;
    }
    if (negative && value != 0) return false;
    *best = static_cast<int32_t>(value);
    return true;
}

int32_t ReadBestScore() {
    std::FILE* f = platform::base::OpenRegularFile(kScorePath, "rb");
    if (!f) return 0;
    char buffer[kReadLimit];
    const size_t n = std::fread(buffer, 1, sizeof buffer, f);
    std::fclose(f);
    int32_t best = 0;
    // A number that runs up to the end of what was read may go on past it: not trusted.
    if (n == sizeof buffer && buffer[n - 1] >= '0' && buffer[n - 1] <= '9') return 0;
    return ParseBestScore(buffer, static_cast<int>(n), &best) ? best : 0;
}

bool WriteBestScore(int32_t best) {
    char line[64];
    const int length = FormatBestScore(best, line, sizeof line);
    const char* kTemp = "score.txt.new";
    std::FILE* f = platform::base::OpenRegularFile(kTemp, "wb");
    if (!f) {
        std::fprintf(stderr, "kadrun: cannot write %s; the best score was not saved\n", kTemp);
        return false;
    }
    bool ok = std::fwrite(line, 1, static_cast<size_t>(length), f) == static_cast<size_t>(length);
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(kTemp, kScorePath) == 0) return true;
    std::remove(kTemp);
    std::fprintf(stderr, "kadrun: saving %s failed; the old best score is kept\n", kScorePath);
    return false;
}
