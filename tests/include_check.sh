#!/usr/bin/env bash
# The platform door: only .cpp files inside platform/*/ may include SDL, FreeType, fontconfig or iconv.
# The kit and the game on it stand on platform/ alone: nothing in kit/ or games/pomeli/ includes library/.
top=$1
hits=$(grep -rnE '#\s*include\s*[<"](SDL[^>"]*|ft2build\.h|freetype/[^>"]*|fontconfig/[^>"]*|iconv\.h)[>"]' \
    "$top/library" "$top/games" "$top/platform" "$top/kit" --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null \
    | grep -vE "^$top/platform/[^/]+/[^/]+\.cpp:" || true)
if [ -n "$hits" ]; then
    echo "platform headers leak into library/, kit/ or games/:"
    echo "$hits"
    exit 1
fi
kit_hits=$(grep -rnE '#\s*include\s*[<"](library/[^>"]*|Ardek\.h|Globals\.h|WinTypes\.h)[>"]' \
    "$top/kit" "$top/games/pomeli" --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null || true)
if [ -n "$kit_hits" ]; then
    echo "the kit or its game includes the library:"
    echo "$kit_hits"
    exit 1
fi
echo "include check: ok"
