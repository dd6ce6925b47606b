/*
 * Checks that the wire library reports a version that isn't empty.
 */
#include <gtest/gtest.h>

#include "wire/BuildInfo.h"

TEST(WireLibrary, HasAVersion) {
  EXPECT_STRNE(dana::wire::WireVersion(), "");
}
