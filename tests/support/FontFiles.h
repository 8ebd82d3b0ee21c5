// The file of an installed font, asked of fontconfig directly (not through platform/font, which the
// tests check): for tests that load a real font's bytes. Link PkgConfig::FONTCONFIG.
#pragma once
#include <fontconfig/fontconfig.h>

#include <string>

namespace test_support {

// The file fontconfig matches for a pattern such as "IPAGothic:lang=ja"; empty when none.
inline std::string FontFileOf(const char* pattern) {
    FcInit();
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcChar8* file = nullptr;
    std::string out;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) out = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return out;
}

}  // namespace test_support
