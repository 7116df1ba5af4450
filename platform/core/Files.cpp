/*
 * Provides POSIX file helpers built on raw descriptors. FdCloser closes each descriptor on every
 * return path. WriteFileAtomically writes a mkstemp temporary beside the target, copies the old
 * mode or applies the umask, fsyncs the temporary, renames it over the target and then fsyncs the
 * folder. ReadWholeFile and ReadRegularFile read in 8 KiB chunks until end of file; the second one
 * refuses non-regular or oversized files, both before and during the read.
 */
#include "platform/core/Files.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// close() that is never retried on EINTR (Linux releases the descriptor anyway).
struct FdCloser {
    int fd = -1;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The loop is needed because write may transfer fewer bytes than asked. EINTR retries the same
// remainder, and any other error fails the whole write.
bool WriteAll(int fd, std::string_view content)
{
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// For example, "a/b" gives "a", "/b" gives "/", and a bare "b" gives "." for the current folder.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content)
{
    // mkstemp replaces the six X characters in place, so the buffer must be writable. Keeping the
    // temporary beside the target keeps the rename on one file system.
    std::string temp = path + ".XXXXXX";
    FdCloser file { ::mkstemp(temp.data()) };
    if (file.fd < 0) {
        Log(LogLevel::Warning, "files", "cannot create a temporary file beside %s: %s", path.c_str(),
            std::strerror(errno));
        return false;
    }
    struct stat old {};
    // Mask 07777 also keeps the setuid, setgid and sticky bits, so replacing a file leaves all its
    // permission bits unchanged.
    if (::stat(path.c_str(), &old) == 0)
        ::fchmod(file.fd, old.st_mode & 07777);
    else {
        // The umask can only be read by setting it, so it is set to 0 and restored at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(file.fd, 0666 & ~mask);
    }

    const bool ok = WriteAll(file.fd, content) && ::fsync(file.fd) == 0;
    // errno is saved before close so the log reports the write or fsync failure. When ok is true,
    // the failure came from rename and the current errno is rename's.
    const int savedErrno = errno;
    ::close(file.fd);
    // Setting the descriptor to -1 stops FdCloser from closing it a second time.
    file.fd = -1;
    // On any failure the temporary is unlinked, so no stray path.XXXXXX file remains.
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        Log(LogLevel::Warning, "files", "cannot write %s: %s", path.c_str(),
            std::strerror(ok ? errno : savedErrno));
        ::unlink(temp.c_str());
        return false;
    }

    // The rename is durable only once the folder's entry is on disk.
    FdCloser folder { ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) };
    // Syncing the folder is best effort; failing to open or sync it does not change the true
    // result.
    if (folder.fd >= 0)
        ::fsync(folder.fd);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    // There is no size limit; an error in the middle discards what was read so far.
    FdCloser file { ::open(path.c_str(), O_RDONLY | O_CLOEXEC) };
    if (file.fd < 0)
        return std::nullopt;
    std::string content;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            return content;
        content.append(buffer, static_cast<size_t>(n));
    }
}

BoundedRead ReadRegularFile(const std::string& path, size_t maxBytes)
{
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of
    // waiting for one.
    FdCloser file { ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) };
    if (file.fd < 0)
        return { std::nullopt, path + ": " + std::strerror(errno) };
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return { std::nullopt, path + ": " + std::strerror(errno) };
    if (!S_ISREG(info.st_mode))
        return { std::nullopt, path + " is not a regular file" };
    // The message is built once because both the fstat check and the growth check below report it.
    const std::string tooLarge = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    // The file is refused before any read. For example, with maxBytes 4096 and st_size 5000,
    // nothing is read.
    if (static_cast<uint64_t>(info.st_size) > maxBytes)
        return { std::nullopt, tooLarge };
    std::string content;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return { std::nullopt, path + ": " + std::strerror(errno) };
        if (n == 0)
            return { std::move(content), {} };
        // The file may grow while it is read.
        if (content.size() + static_cast<size_t>(n) > maxBytes)
            return { std::nullopt, tooLarge };
        content.append(buffer, static_cast<size_t>(n));
    }
}

bool PathExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool IsDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsExecutableFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool MakeDirectoryPath(const std::string& path)
{
    // An empty path fails rather than resolving to the current folder.
    if (path.empty())
        return false;
    if (IsDirectory(path))
        return true;
    // Create each parent in turn; failures are fine here (the parent may exist or be
    // unreachable), only the final folder decides the outcome.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0777);
    if (::mkdir(path.c_str(), 0777) == 0)
        return true;
    // EEXIST with something other than a folder in the way, such as a plain file, is a failure.
    return errno == EEXIST && IsDirectory(path);
}

// Leading slashes of name are stripped. For example, ("/etc", "/x") gives "/etc/x", and an empty
// folder gives just "x".
std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    if (!out.empty() && out.back() != '/')
        out += '/';
    out += name;
    return out;
}

} // namespace Platform
