/*
 * Coordinates instances through two files in the runtime folder. A lock file held with a
 * non-blocking flock decides which process is the instance, and a Unix stream socket carries a
 * fixed "activate" line from later starts. Listen binds the socket and runs Serve on a thread that
 * polls it alongside an eventfd. The destructor writes to the eventfd to end that loop and joins
 * the thread before closing descriptors and unlinking the socket. Expected order: Acquire, then
 * Listen in the winner; RequestActivation in a process that lost.
 */
#include "platform/core/SingleInstance.h"

#include "platform/core/KnownFolders.h"
#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform {
namespace {

// sizeof includes the terminating NUL, so the bytes sent and expected number sizeof minus one,
// i.e. nine including the newline.
constexpr char kActivateRequest[] = "activate\n";

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path plus its NUL, so a path of sizeof sun_path bytes or more is
    // refused rather than truncated.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

SingleInstance::SingleInstance(std::string name)
{
    // Without a runtime folder both paths stay empty. Acquire then runs alone, and
    // RequestActivation reports that nobody answered.
    const std::string folder = RuntimeFolder();
    if (!folder.empty()) {
        m_lockPath = folder + name + ".lock";
        m_socketPath = folder + name + ".sock";
    }
}

SingleInstance::~SingleInstance()
{
    if (m_listener.joinable()) {
        // Adding to the eventfd counter makes it readable, which Serve treats as the signal to
        // return.
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(m_wakeFd, &one, sizeof one);
        m_listener.join();
    }
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(m_socketPath.c_str());
    }
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

bool SingleInstance::Acquire()
{
    // Once the lock is held, further calls succeed at once.
    if (m_lockFd >= 0)
        return true;
    if (m_lockPath.empty()) {
        // Without a private runtime folder there is nowhere safe to meet; run alone.
        Log(LogLevel::Warning, "instance", "no private runtime folder; not checking for another instance");
        return true;
    }
    const int fd = ::open(m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log(LogLevel::Warning, "instance", "cannot open %s: %s", m_lockPath.c_str(), std::strerror(errno));
        // Failing to open the lock file is not treated as another instance; the process proceeds
        // as if it were alone.
        return true;
    }
    // LOCK_NB fails at once when another process holds the lock, instead of waiting; false means
    // another instance exists.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_lockFd = fd;
    return true;
}

bool SingleInstance::Listen(std::function<void()> onActivate)
{
    // Listening requires the held lock and at most one listener thread.
    if (m_lockFd < 0 || m_listener.joinable())
        return false;
    sockaddr_un address;
    if (!FillAddress(m_socketPath, address))
        return false;
    m_listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        return false;
    // We hold the lock, so a socket file left here belongs to a dead instance.
    ::unlink(m_socketPath.c_str());
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listenFd, 4) != 0) {
        Log(LogLevel::Warning, "instance", "cannot listen on %s: %s", m_socketPath.c_str(), std::strerror(errno));
        ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    }
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC);
    if (m_wakeFd < 0)
        return false;
    m_onActivate = std::move(onActivate);
    // The thread uses this object's members; the destructor joins it before they are destroyed.
    m_listener = std::thread([this] { Serve(); });
    return true;
}

void SingleInstance::Serve()
{
    for (;;) {
        pollfd fds[2] = { { m_listenFd, POLLIN, 0 }, { m_wakeFd, POLLIN, 0 } };
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // The wake descriptor is checked before accepting, so shutdown wins even if a client is
        // waiting.
        if (fds[1].revents)
            return;
        const int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Only a process of the same user can reach the socket in our private folder;
        // the peer check keeps it that way should the folder ever be shared.
        ucred peer {};
        socklen_t peerSize = sizeof peer;
        char request[sizeof kActivateRequest] = {};
        pollfd wait { client, POLLIN, 0 };
        // Evaluation stops at the first failed test: peer credentials, same user id, data within
        // 1000 ms, exactly nine bytes in one recv, and an exact match. The zeroed buffer keeps
        // room for a NUL, so strcmp sees a terminated string. A silent client holds up the
        // listener for at most one second.
        const bool valid = ::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) == 0
            && peer.uid == ::getuid() && ::poll(&wait, 1, 1000) == 1
            && ::recv(client, request, sizeof request - 1, 0) == static_cast<ssize_t>(sizeof request - 1)
            && std::strcmp(request, kActivateRequest) == 0;
        ::close(client);
        // The callback runs on the listener thread, not the caller of Listen.
        if (valid && m_onActivate)
            m_onActivate();
    }
}

bool SingleInstance::RequestActivation() const
{
    sockaddr_un address;
    if (m_socketPath.empty() || !FillAddress(m_socketPath, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // connect fails when nothing is listening, giving false. MSG_NOSIGNAL stops a closed peer from
    // raising SIGPIPE.
    const bool sent = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::send(fd, kActivateRequest, sizeof kActivateRequest - 1, MSG_NOSIGNAL)
            == static_cast<ssize_t>(sizeof kActivateRequest - 1);
    ::close(fd);
    return sent;
}

} // namespace Platform
