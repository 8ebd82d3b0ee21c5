#!/usr/bin/env bash
# The platform door: only .cpp files inside platform/*/ may include SDL, FreeType, fontconfig or iconv.
top=$1
hits=$(grep -rnE '#\s*include\s*[<"](SDL[^>"]*|ft2build\.h|freetype/[^>"]*|fontconfig/[^>"]*|iconv\.h)[>"]' \
    "$top/library" "$top/games" "$top/platform" --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null \
    | grep -vE "^$top/platform/[^/]+/[^/]+\.cpp:" || true)
if [ -n "$hits" ]; then
    echo "platform headers leak into library/ or games/:"
    echo "$hits"
    exit 1
fi
echo "include check: ok"
