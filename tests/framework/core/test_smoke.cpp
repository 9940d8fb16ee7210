/*
 * Writing a named component that holds only defaults yields just its header line and its end line.
 */
#include <gtest/gtest.h>
#include "framework/core/streaming.h"
TEST(Smoke, WritesEmptyComponent) {
    TComponent c(nullptr);
    c.SetName("Root");
    EXPECT_EQ(WriteComponent(c), "object Root: TComponent\nend\n");
}
