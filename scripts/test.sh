#!/usr/bin/env bash
# Set-up, build and the whole test suite, headless: once in a normal build, then all but the
# end-to-end tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
jobs=$(nproc)

"$top/scripts/build.sh" "$top/build"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

"$top/scripts/build.sh" "$top/build-sanitize" -DARDEK_SANITIZE=ON -DARDEK_BENCH=OFF
ctest --test-dir "$top/build-sanitize" --output-on-failure -j "$jobs" -LE e2e
