#!/usr/bin/env bash
# Every tracked C and C++ file is what clang-format --style=file leaves (the root .clang-format).
# The .inc files under assets/ are image and stage data laid out as grids by hand, so they are left out.
top=$1
cd "$top" || exit 1
command -v clang-format >/dev/null || { echo "format check: clang-format is not installed"; exit 1; }
git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' '*.inl' | xargs -0 clang-format --style=file --dry-run --Werror
