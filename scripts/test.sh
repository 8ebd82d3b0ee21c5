#!/usr/bin/env bash
# Set-up, build and the whole test suite, headless: once in a normal build, then all but the
# end-to-end tests again with AddressSanitizer and UndefinedBehaviorSanitizer. A failing test is run
# once more before the run counts it as failed (timing tests on a loaded machine).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
jobs=$(nproc)

"$top/scripts/build.sh" "$top/build"
echo "test: running the suite in build/"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs" --repeat until-pass:2

echo "test: the suite again, but the end-to-end tests, with AddressSanitizer and UndefinedBehaviorSanitizer"
"$top/scripts/build.sh" "$top/build-sanitize" -DARDEK_SANITIZE=ON -DARDEK_BENCH=OFF
ctest --test-dir "$top/build-sanitize" --output-on-failure -j "$jobs" -LE e2e --repeat until-pass:2
