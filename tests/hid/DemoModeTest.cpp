/*
 * Starts the demo probe executable in a child process for each case and checks its exit code,
 * standard output and standard error. RunProbe copies this process's environment without
 * VANTOR_DEMO and VANTOR_HID_TRACE, adds the case's variables, and sends the child's output
 * streams to files in a temporary directory, which it reads back after waiting for the child. A
 * parameterised suite covers the variable's values and the explicit-library arguments. A separate
 * test switches the trace on and matches the single line that the probe's feature report leaves in
 * it.
 */
#include "platform/core/Files.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX defines environ but no standard header declares it. It is read to copy this process's
// environment for the child.
extern char** environ;

namespace {

// exitCode stays -1 when the spawn fails or the child does not exit normally, for example when a
// signal ends it.
struct ProbeRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the probe in a fresh process, where the back end is still to be chosen, with
// our environment minus the variables under test plus the given ones.
ProbeRun RunProbe(const std::vector<std::string>& arguments, const std::vector<std::string>& variables)
{
    TestSupport::TempDir dir;
    const std::string outPath = dir / "out";
    const std::string errPath = dir / "err";

    std::vector<std::string> environment;
    // Each prefix includes its '=', so a variable such as VANTOR_DEMO_X is kept. The counts 12 and
    // 17 are the lengths of "VANTOR_DEMO=" and "VANTOR_HID_TRACE=".
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "VANTOR_DEMO=", 12) != 0 && std::strncmp(*entry, "VANTOR_HID_TRACE=", 17) != 0)
            environment.emplace_back(*entry);
    // The case's variables go last. Because the parent's copies were removed, each variable under
    // test appears at most once.
    environment.insert(environment.end(), variables.begin(), variables.end());
    // envp and argv point into the strings of environment and args. Neither vector changes
    // afterwards, so the pointers stay valid through posix_spawn, and both arrays end in the null
    // pointer that exec requires.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // argv[0] is the probe's own path, followed by the case's arguments.
    std::vector<std::string> args { HID_DEMO_PROBE };
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, descriptors 1 and 2 are opened on the two files, truncating whatever an
    // earlier run left.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    ProbeRun run;
    // If the spawn fails, the files are still read below, and a missing file becomes an empty
    // string through value_or.
    if (::posix_spawn(&pid, HID_DEMO_PROBE, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Platform::ReadWholeFile(outPath).value_or("");
    run.err = Platform::ReadWholeFile(errPath).value_or("");
    return run;
}

// name is both the printed parameter and the test-name suffix, so it may contain only letters,
// digits and underscores.
struct DemoCase {
    const char* name;
    std::vector<std::string> variables;
    std::vector<std::string> arguments;
    // The whole output, or its start when it ends in "...": a machine with real
    // keyboards lists them after the back end.
    std::string out;
    // An empty errorMentions leaves standard error unchecked.
    std::string errorMentions;
};

// gtest calls this PrintTo for the parameter, so failure messages show the case name instead of
// the struct's bytes.
void PrintTo(const DemoCase& c, std::ostream* out) { *out << c.name; }

class DemoMode : public testing::TestWithParam<DemoCase> {};

} // namespace

TEST_P(DemoMode, ChoosesTheBackEndAndAttachesTheEmulator)
{
    const DemoCase& c = GetParam();
    const ProbeRun run = RunProbe(c.arguments, c.variables);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The trailing "..." is cut off before comparing, so "backend hidraw\n..." is checked as the
    // prefix "backend hidraw\n".
    if (c.out.ends_with("...")) {
        EXPECT_THAT(run.out, testing::StartsWith(c.out.substr(0, c.out.size() - 3)));
    } else {
        EXPECT_EQ(run.out, c.out);
    }
    if (!c.errorMentions.empty()) {
        EXPECT_THAT(run.err, testing::HasSubstr(c.errorMentions));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DemoMode,
    testing::Values(
        DemoCase { "variable_loads_emulator_from_application_folder", { "VANTOR_DEMO=301,206" }, {},
            "backend virtual\nhid#vid_258a&pid_012d&mi_01#vhid1\nhid#vid_258a&pid_00ce&mi_01#vhid2\n", "" },
        DemoCase { "without_variable_real_devices", {}, {}, "backend hidraw\n...", "" },
        DemoCase { "empty_variable_means_off", { "VANTOR_DEMO=" }, {}, "backend hidraw\n...", "" },
        DemoCase { "off_means_off", { "VANTOR_DEMO=off" }, {}, "backend hidraw\n...", "" },
        // The emulator's default set is what "1" asks for; the stand-in has none.
        DemoCase { "yes_asks_for_the_default_keyboards", { "VANTOR_DEMO=1" }, {}, "backend virtual\n", "" },
        DemoCase { "types_refused_leave_an_empty_bus", { "VANTOR_DEMO=none" }, {}, "backend virtual\n",
            "knows none of the device types" },
        DemoCase { "option_with_explicit_library", {}, { "--library", HID_STAND_IN_EMULATOR, "--types", "201" },
            "backend virtual\nhid#vid_258a&pid_00c9&mi_01#vhid1\n", "" },
        DemoCase { "missing_library_is_reported", {},
            { "--library", "/nonexistent/libvantor_emulator.so", "--types", "301" }, "backend virtual\n",
            "cannot load the emulator library /nonexistent/libvantor_emulator.so" }),
    [](const testing::TestParamInfo<DemoCase>& info) { return std::string(info.param.name); });

TEST(DemoModeTrace, VariableTracesEveryReportOfTheProcess)
{
    TestSupport::TempDir dir;
    const std::string trace = dir / "trace.txt";
    // The trace path is passed through the variable, so the child writes inside this test's
    // temporary directory.
    const ProbeRun run = RunProbe({}, { "VANTOR_DEMO=301", "VANTOR_HID_TRACE=" + trace });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // MatchesRegex must match the whole file, so the trace has to be exactly one line: the single
    // feature report that the probe sends.
    EXPECT_THAT(Platform::ReadWholeFile(trace).value_or(""),
        testing::MatchesRegex("[0-9]+ set-feature hid#vid_258a&pid_012d&mi_01#vhid1 06 01\n"));
}
