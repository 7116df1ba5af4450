// The example block of the README's vantorctl section, run as written from top to
// bottom on a fresh home, so that what the README promises keeps working. The block's
// own lines decide what runs; the test only asks that each succeeds.
#include "platform/core/Files.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The first ```sh block after the heading "## vantorctl".
std::string ExampleBlock(const std::string& readme)
{
    const size_t section = readme.find("\n## vantorctl\n");
    const size_t open = section == std::string::npos ? section : readme.find("\n```sh\n", section);
    const size_t close = open == std::string::npos ? open : readme.find("\n```\n", open + 1);
    if (close == std::string::npos)
        return {};
    return readme.substr(open + 7, close + 1 - (open + 7));
}

} // namespace

TEST(ReadmeExample, RunsAsWrittenOnAFreshHome)
{
    const std::optional<std::string> readme = Platform::ReadWholeFile(README_MD);
    ASSERT_TRUE(readme) << README_MD;
    const std::string block = ExampleBlock(*readme);
    ASSERT_FALSE(block.empty()) << "no ```sh block under \"## vantorctl\"";

    TestSupport::IsolatedHome home;
    TestSupport::ScopedEnv path("PATH", std::string(VANTORCTL_FOLDER) + ":" + std::getenv("PATH"));
    // Each line is echoed before it runs, so a failure shows which line it was.
    const TestSupport::ProcessResult run = TestSupport::RunProcess("/bin/bash", { "-euxo", "pipefail", "-c", block });
    EXPECT_EQ(run.exitStatus, 0) << run.err << run.out;
}
