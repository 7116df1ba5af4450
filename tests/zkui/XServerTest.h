#pragma once

#include <gtest/gtest.h>

namespace ZkuiTest {

// A test on the GTK back end of the X server with the suite's own skins; skipped when
// there is no display.
class XServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    bool m_open = false;
};

} // namespace ZkuiTest
