// The kit's harness for tests: KitHeadless.h's guard on Harness, so its stops are test failures.
#pragma once
#include "tests/support/Harness.h"
#include "tests/support/KitHeadless.h"

namespace game_test {

using KitHarness = KitGuard<Harness>;

}  // namespace game_test
