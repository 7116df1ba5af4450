#pragma once

#include "platform/core/Export.h"

#include <functional>
#include <string>
#include <thread>

namespace Platform {

// One running instance per user and name. The first instance holds an flock on
// "<runtime>/<name>.lock" for its whole life and listens on "<runtime>/<name>.sock";
// a later start finds the lock taken and asks the first, over that socket, to bring
// its window forward. The lock dies with the process, so a crash never leaves the
// name blocked.
class VANTOR_EXPORT SingleInstance {
public:
    explicit SingleInstance(std::string name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Tries to become the instance. True when this process now holds the name.
    bool Acquire();

    // In the instance: onActivate runs on a listener thread each time a later start
    // asks for the window. Call after a successful Acquire.
    bool Listen(std::function<void()> onActivate);

    // In a later start: asks the running instance to bring its window forward.
    // False when no instance answered.
    bool RequestActivation() const;

private:
    void Serve();

    std::string m_lockPath;
    std::string m_socketPath;
    int m_lockFd = -1;
    int m_listenFd = -1;
    int m_wakeFd = -1;
    std::function<void()> m_onActivate;
    std::thread m_listener;
};

} // namespace Platform
