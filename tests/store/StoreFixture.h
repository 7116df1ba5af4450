#pragma once

#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

// A data folder of its own with its "db" folder, as the program prepares it at start-up.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Platform::MakeDirectoryPath(m_dir / "db")); }

    std::string StorePath(const std::string& word = "VantorQT70") const
    {
        return m_dir / ("db/" + word + "_datav2.db");
    }

    TestSupport::TempDir m_dir;
};
