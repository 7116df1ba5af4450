/*
 * Checks ParseAppOptions: process options in both the "--name=value" and "--name value" forms, the
 * demo types taken from the second argument when no --demo is given, and the exact error text for
 * each malformed command line.
 */
#include "vantordriver/app/AppOptions.h"

#include <gtest/gtest.h>

namespace {

std::optional<AppOptions> Parse(const std::vector<std::string>& words, const char* demo, std::string& error)
{
    return ParseAppOptions(words, demo, error);
}

TEST(AppOptions, TakesTheProcessOptionsInEitherForm)
{
    std::string error;
    const auto options = Parse({ "--demo=301,201", "--trace", "/tmp/t", "--data-dir=/d", "--lang", "2052", "--minimized",
                                   "--sound=tone:440" },
        nullptr, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->demoTypes, "301,201");
    EXPECT_EQ(options->traceFile, "/tmp/t");
    // The data folder comes back with a trailing slash added.
    EXPECT_EQ(options->dataFolder, "/d/");
    EXPECT_EQ(options->language, 2052);
    EXPECT_TRUE(options->minimized);
    EXPECT_EQ(options->soundSource, "tone:440");

    const auto plain = Parse({ "--demo" }, nullptr, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->demoTypes, "") << "the default keyboard";
    // The second argument fills in demoTypes only when the words name no --demo; "0" leaves it
    // unset.
    EXPECT_EQ(Parse({}, "201", error)->demoTypes, "201") << "VANTOR_DEMO";
    EXPECT_FALSE(Parse({}, "0", error)->demoTypes);
}

TEST(AppOptions, MistakesAreNamed)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        { { "--lang", "1031" }, "--lang takes 1033 (English) or 2052 (Simplified Chinese), not '1031'" },
        { { "--trace" }, "--trace needs a value" },
        { { "--sound" }, "--sound needs a value" },
        { { "--data-dir", "--demo" }, "--data-dir needs a value" },
        { { "--demo=" }, "--demo= needs device types, e.g. --demo=301 or --demo=101,201" },
        { { "--minimized=yes" }, "--minimized takes no value" },
        { { "profile" }, "unknown option 'profile'" },
    };
    for (const auto& [words, message] : cases) {
        std::string error;
        // Each failure returns no options and replaces error with the named message.
        EXPECT_FALSE(Parse(words, nullptr, error));
        EXPECT_EQ(error, message);
    }
}

} // namespace
