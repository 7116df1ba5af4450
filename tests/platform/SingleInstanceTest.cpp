/*
 * Runs the single-instance probe as separate processes and reads what each prints. Checks that a
 * later start with the same name reaches the first, that different names do not meet, and that the
 * claim ends when the first process exits.
 */
#include "platform/core/SingleInstance.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A probe process with its standard input and output connected to us.
struct Probe {
    pid_t pid = -1;
    int input = -1;
    FILE* output = nullptr;

    // Spawns the probe with the given name, feeding its standard input from one pipe and reading
    // its output from another. The parent closes the child's ends so that closing input later
    // gives the probe end of file.
    explicit Probe(const char* name)
    {
        int in[2], out[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = { const_cast<char*>(SINGLE_INSTANCE_PROBE), const_cast<char*>(name), nullptr };
        EXPECT_EQ(::posix_spawn(&pid, SINGLE_INSTANCE_PROBE, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        input = in[1];
        output = ::fdopen(out[0], "r");
    }

    std::string Line()
    {
        char line[64] = {};
        if (!std::fgets(line, sizeof line, output))
            return "<eof>";
        // Returns one line without its newline, or <eof> once the probe has closed its output.
        return std::string(line, std::strcspn(line, "\n"));
    }

    // Closing input ends the probe's read loop. Returns the exit code, or -1 if the probe did not
    // exit normally.
    int Finish()
    {
        if (input >= 0)
            ::close(input);
        input = -1;
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::fclose(output);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

} // namespace

TEST(SingleInstance, SecondStartActivatesTheFirstAcrossProcesses)
{
    TestSupport::IsolatedHome home;
    Probe first("Vantor");
    ASSERT_EQ(first.Line(), "first");

    for (int start = 0; start < 2; ++start) {
        Probe second("Vantor");
        EXPECT_EQ(second.Line(), "second");
        EXPECT_EQ(second.Finish(), 0);
        EXPECT_EQ(first.Line(), "activated");
    }

    Probe otherName("Flashdesk");
    EXPECT_EQ(otherName.Line(), "first") << "names are independent";
    EXPECT_EQ(otherName.Finish(), 0);

    EXPECT_EQ(first.Finish(), 0);
    Probe afterExit("Vantor");
    EXPECT_EQ(afterExit.Line(), "first") << "the lock dies with its process";
    EXPECT_EQ(afterExit.Finish(), 0);
}
