// Face lookup: fonts added from memory first (fontconfig cannot hold them), then fontconfig, which
// also knows the files added with AddFontFile. Every request carries lang=ja: the system asks for
// the Japanese character set, so an unknown face falls back to a Japanese font, not a Latin one.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/base/FileOpen.h"
#include "platform/base/Text.h"
#include "platform/font/Faces.h"

namespace platform::font {
namespace {

struct MemoryFace {
    std::shared_ptr<const std::vector<uint8_t>> data;
    int index;
    std::vector<std::string> families;  // every localized family name
    bool bold, italic;
};

std::vector<MemoryFace>& MemoryFaces() {
    static std::vector<MemoryFace> faces;
    return faces;
}

// fontconfig keeps its configuration and caches until FcFini; released at exit so that leak
// checkers see only our own allocations.
bool FontconfigReady() {
    static const bool ready = [] {
        if (FcInit() != FcTrue) return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

// The fixed-pitch Japanese gothic faces of Windows; "monospace" keeps the match fixed-pitch where
// the system's default Japanese font is proportional.
bool IsJapaneseGothic(const std::string& face) {
    static const char* const kNames[] = {"MS ゴシック", "ＭＳ ゴシック", "MS Gothic"};
    for (const char* n : kNames)
        if (strcasecmp(face.c_str(), n) == 0) return true;
    return false;
}

bool FindMemoryFace(const std::string& face, bool bold, bool italic, FaceSource* out) {
    const MemoryFace* best = nullptr;
    for (const auto& m : MemoryFaces())
        for (const auto& f : m.families)
            if (strcasecmp(f.c_str(), face.c_str()) == 0) {
                // Prefer the style asked for among faces of one family.
                if (!best || (m.bold == bold && m.italic == italic)) best = &m;
            }
    if (!best) return false;
    out->file.clear();
    out->memory = best->data;
    out->index = best->index;
    out->family = best->families.front();
    return true;
}

bool FindFontconfigFace(const std::string& face, bool bold, bool italic, FaceSource* out) {
    if (!FontconfigReady()) return false;
    FcPattern* pattern = FcPatternCreate();
    if (!face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    if (IsJapaneseGothic(face)) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    const bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out->file = reinterpret_cast<const char*>(file);
        out->memory.reset();
        out->index = index;
        out->family = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch
                          ? reinterpret_cast<const char*>(family)
                          : "";
    }
    FcPatternDestroy(match);
    return ok;
}

}  // namespace

FreeType& Library() {
    static FreeType* ft = [] {
        auto* f = new FreeType;
        if (FT_Init_FreeType(&f->library) != 0) f->library = nullptr;
        return f;
    }();
    return *ft;
}

bool FindFace(const std::string& faceUtf8, bool bold, bool italic, FaceSource* out) {
    return FindMemoryFace(faceUtf8, bold, italic, out) || FindFontconfigFace(faceUtf8, bold, italic, out);
}

bool AddFontFile(const std::string& path) {
    // fontconfig and FreeType open the file as it is: a FIFO would hold that open for ever, so only
    // a regular file is handed on.
    const int fd = platform::base::OpenRegularDescriptor(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    ::close(fd);
    std::lock_guard lock(Library().mutex);
    return FontconfigReady() &&
           FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())) == FcTrue;
}

bool AddFontMemory(const void* data, size_t size) {
    if (!data || size == 0) return false;
    FreeType& ft = Library();
    std::lock_guard lock(ft.mutex);
    if (!ft.library || !FontconfigReady()) return false;
    auto bytes = std::make_shared<const std::vector<uint8_t>>(static_cast<const uint8_t*>(data),
                                                              static_cast<const uint8_t*>(data) + size);
    bool added = false;
    long count = 1;
    for (long i = 0; i < count; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(ft.library, bytes->data(), FT_Long(bytes->size()), i, &face) != 0) break;
        count = face->num_faces;
        // fontconfig reads the face's names (localized ones included) as it would from a file.
        FcPattern* pattern = FcFreeTypeQueryFace(face, reinterpret_cast<const FcChar8*>(""), unsigned(i), nullptr);
        MemoryFace m{bytes,
                     int(i),
                     {},
                     (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                     (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0};
        FcChar8* family = nullptr;
        for (int k = 0; pattern && FcPatternGetString(pattern, FC_FAMILY, k, &family) == FcResultMatch; ++k)
            m.families.emplace_back(reinterpret_cast<const char*>(family));
        if (pattern) FcPatternDestroy(pattern);
        if (m.families.empty() && face->family_name) m.families.emplace_back(face->family_name);
        FT_Done_Face(face);
        if (m.families.empty()) continue;
        MemoryFaces().push_back(std::move(m));
        added = true;
    }
    return added;
}

}  // namespace platform::font
