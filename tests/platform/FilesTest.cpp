/*
 * Tests the file helpers: directory creation, atomic whole-file replacement, path joining and
 * bounded reads of regular files, each inside a TempDir. The atomic write must keep the old mode,
 * leave no temporary files and never show a half-written file to a reader running at the same
 * time.
 */
#include "platform/core/Files.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <filesystem>
#include <thread>
#include <sys/stat.h>

using namespace Platform;
using TestSupport::TempDir;

TEST(Files, MakeDirectoryPathCreatesParentsAndAcceptsExisting)
{
    TempDir dir;
    const std::string nested = dir / "Vantor Files/db/deeper";
    EXPECT_TRUE(MakeDirectoryPath(nested));
    EXPECT_TRUE(IsDirectory(nested));
    EXPECT_TRUE(MakeDirectoryPath(nested)); // already there
    EXPECT_TRUE(MakeDirectoryPath(nested + "/")); // trailing separator

    ASSERT_TRUE(WriteFileAtomically(dir / "plain", "x"));
    // An existing plain file blocks both the path itself and anything below it, and an empty path
    // is refused too.
    EXPECT_FALSE(MakeDirectoryPath(dir / "plain")); // a file is in the way
    EXPECT_FALSE(MakeDirectoryPath(dir / "plain/below"));
    EXPECT_FALSE(MakeDirectoryPath(""));
}

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries)
{
    TempDir dir;
    const std::string path = dir / "settings.ini";
    ASSERT_TRUE(WriteFileAtomically(path, "old contents"));
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ReadWholeFile(path), "new");

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the old file's mode is kept";
    // Only settings.ini remains in the folder, so no temporary file from the write was left
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    EXPECT_FALSE(WriteFileAtomically(dir / "missing/file", "x"));
    EXPECT_EQ(ReadWholeFile(dir / "missing/file"), std::nullopt);
}

TEST(Files, JoinPathUsesOneSeparator)
{
    EXPECT_EQ(JoinPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(Files, ReadersNeverSeeATornFile)
{
    TempDir dir;
    const std::string path = dir / "key.ini";
    // Two sizes, 256 KiB and 128 KiB, so a reader that caught a file mid-replace would see content
    // matching neither.
    const std::string a(256 * 1024, 'a');
    const std::string b(128 * 1024, 'b');
    ASSERT_TRUE(WriteFileAtomically(path, a));

    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int i = 0; i < 40; ++i)
            WriteFileAtomically(path, i % 2 ? a : b);
        done = true;
    });
    int reads = 0;
    // Reads go on until the writer's 40 replacements finish, and at least once even if the writer
    // ends before the first read.
    while (!done || reads == 0) {
        const auto content = ReadWholeFile(path);
        ASSERT_TRUE(content);
        ASSERT_TRUE(*content == a || *content == b) << "torn read of " << content->size() << " bytes";
        ++reads;
    }
    writer.join();
}

TEST(Files, ReadRegularFileRefusesWhatIsNoRegularFileOrTooLarge)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir / "small", "twelve bytes"));
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero-link");
    std::filesystem::create_symlink(dir / "small", dir / "small-link");
    {
        std::ofstream sparse(dir / "sparse");
    }
    // A 3 GiB sparse file: its size alone is over the limit, without using that much disk space.
    std::filesystem::resize_file(dir / "sparse", 3ull << 30);

    EXPECT_EQ(ReadRegularFile(dir / "small", 12).content, "twelve bytes");
    EXPECT_EQ(ReadRegularFile(dir / "small-link", 12).content, "twelve bytes") << "a symlink to a file is followed";
    const std::pair<std::string, std::string> refused[] = {
        { dir / "small", "is larger than 11 bytes" },
        { dir / "sparse", "is larger than 11 bytes" },
        { dir / "fifo", "is not a regular file" },
        { dir / "zero-link", "is not a regular file" },
        { dir.Path(), "is not a regular file" },
        { dir / "missing", "No such file" },
    };
    for (const auto& [path, reason] : refused) {
        // With a limit of 11 bytes, the 12-byte file fails on size; each error must name both the
        // path and the reason.
        const BoundedRead read = ReadRegularFile(path, 11);
        EXPECT_FALSE(read.content) << path;
        EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(reason), std::string::npos) << read.error;
    }
}
