#!/usr/bin/env bash
# Set-up, build and the whole test suite, headless: once in a normal build, then all but the
# end-to-end tests again with AddressSanitizer and UndefinedBehaviorSanitizer, then once more with
# ThreadSanitizer (build-tsan), then, when clang is there, every fuzz target for a short fixed time
# (build-fuzz). A test fails the run the first time it fails: one that fails only now and then is a
# fault to find, not to run again.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
jobs=$(nproc)

"$top/scripts/build.sh" "$top/build"
echo "test: running the suite in build/"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

echo "test: the suite again, but the end-to-end tests, with AddressSanitizer and UndefinedBehaviorSanitizer"
"$top/scripts/build.sh" "$top/build-sanitize" -DARDEK_SANITIZE=ON -DARDEK_BENCH=OFF
ctest --test-dir "$top/build-sanitize" --output-on-failure -j "$jobs" -LE e2e

echo "test: the suite again, but the end-to-end tests, with ThreadSanitizer"
"$top/scripts/build.sh" "$top/build-tsan" -DARDEK_TSAN=ON -DARDEK_BENCH=OFF
ctest --test-dir "$top/build-tsan" --output-on-failure -j "$jobs" -LE 'e2e|fuzz'

if command -v clang >/dev/null && command -v clang++ >/dev/null; then
  echo "test: every fuzz target for a short fixed time, in build-fuzz/"
  CC=clang CXX=clang++ "$top/scripts/build.sh" "$top/build-fuzz" -DARDEK_FUZZ=ON -DARDEK_BENCH=OFF
  ctest --test-dir "$top/build-fuzz" --output-on-failure -j "$jobs" -L fuzz
else
  echo "test: no clang, so no fuzz stage"
fi
