#!/usr/bin/env bash
# The include rules of the design, checked on the tree:
# 1. the platform door: only .cpp files inside platform/*/ include SDL, FreeType, fontconfig or iconv
#    (library/, kit/, games/ and platform's own headers never do; tests, tools and benchmarks may);
# 2. library/ and kit/ never include each other;
# 3. a library-based game includes only "Ardek.h" and its own headers; a game on the kit (one whose
#    CMakeLists.txt calls kit_add_game) only the kit's headers (kit/...) and its own;
# 4. the edition macro ARDEK_EDITION appears only in library/Edition.h and in the files that branch
#    on it: the facade files whose #if leaves out the operations an edition lacks, and the renderer's
#    polygon draws of the saucer program's edition.
top=$1
fail=0
report() {
    echo "$1"
    echo "$2"
    fail=1
}
src() { grep -rnE "$1" "${@:2}" --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null; }

hits=$(src '#\s*include\s*[<"](SDL[^>"]*|ft2build\.h|freetype/[^>"]*|fontconfig/[^>"]*|iconv\.h)[>"]' \
    "$top/library" "$top/kit" "$top/games" "$top/platform" | grep -vE "^$top/platform/[^/]+/[^/]+\.cpp:" || true)
[ -z "$hits" ] || report "SDL, FreeType, fontconfig or iconv outside platform's .cpp files:" "$hits"

hits=$( (src '#\s*include\s*"kit/' "$top/library"; src '#\s*include\s*"library/' "$top/kit") || true)
[ -z "$hits" ] || report "library/ and kit/ include each other:" "$hits"

for game in "$top"/games/*/; do
    [ -d "$game" ] || continue
    if grep -q 'kit_add_game' "$game/CMakeLists.txt" 2>/dev/null; then
        allowed='kit/[A-Za-z0-9_]+\.h' label="the kit's headers"
    else
        allowed='Ardek\.h' label='Ardek.h'
    fi
    hits=$(src '#\s*include\s*"' "$game" | while IFS= read -r line; do
        name=$(sed -E 's/.*#\s*include\s*"([^"]*)".*/\1/' <<<"$line")
        file=${line%%:*}
        if [[ "$name" =~ ^($allowed)$ ]]; then continue; fi
        [ -f "$(dirname "$file")/$name" ] && [[ "$name" != */* ]] && continue
        echo "$line"
    done)
    [ -z "$hits" ] || report "$(basename "$game") includes more than its own headers and $label:" "$hits"
done

branching='library/(Edition\.h|lifecycle/ArdekSystemPub\.(h|cpp)|renderer/ArdekDrawPub\.(h|cpp)|sound/ArdekSoundPub\.(h|cpp)|window/ArdekWindowPub\.(h|cpp)|renderer/DirectXDraw9\.h|renderer/DirectXDraw9Polygons\.cpp):'
hits=$(src 'ARDEK_EDITION\b' "$top/library" "$top/kit" "$top/games" "$top/platform" | grep -vE "^$top/$branching" || true)
[ -z "$hits" ] || report "ARDEK_EDITION outside library/Edition.h and the files that branch on it (branch on edition::rules):" "$hits"

[ "$fail" = 0 ] && echo "include check: ok"
exit "$fail"
