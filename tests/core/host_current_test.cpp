/*
 * Checks that host::current() returns null while no host has been set.
 */
#include "core/platform/host.h"

#include <gtest/gtest.h>

TEST(HostTest, NoHostUntilOneIsSet) {
    EXPECT_EQ(host::current(), nullptr);
}
