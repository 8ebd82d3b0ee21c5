#!/usr/bin/env bash
# Every tracked C and C++ file is what clang-format --style=file leaves (the root .clang-format).
top=$1
cd "$top" || exit 1
command -v clang-format >/dev/null || { echo "format check: clang-format is not installed"; exit 1; }
git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' | xargs -0 clang-format --style=file --dry-run --Werror
