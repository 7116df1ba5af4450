#pragma once

#include "tests/support/TempDir.h"

#include <memory>
#include <string>
#include <sys/types.h>

namespace TestSupport {

// A PulseAudio server of our own for one test or benchmark: started in a private
// runtime folder (also as root, which the server allows outside system mode) with two
// null sinks, "vantor_a" (the default) and "vantor_b", and reached through PULSE_SERVER,
// which the object sets for the process and its children. A user's session server is
// never involved. Everything is stopped and removed with the object.
class PrivateSoundServer {
public:
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Starts the server (again) on the same socket; false, with Problem() saying why,
    // when it did not come up within a few seconds.
    bool Start();
    // Ends the server, as when a sound server goes away.
    void Stop();
    bool IsRunning() const { return m_pid > 0; }
    const std::string& Problem() const { return m_problem; }

    bool SetDefaultSink(const std::string& sink);
    // Plays a WAV file into a sink and returns when it has been played.
    bool Play(const std::string& sink, const std::string& wavFile);
    // The folder the server lives in, for files a test wants to play.
    std::string Folder() const { return m_folder.Path(); }

private:
    bool RunTool(const std::string& tool, const std::vector<std::string>& arguments);

    TempDir m_folder;
    std::unique_ptr<ScopedEnv> m_serverVariable;
    pid_t m_pid = -1;
    std::string m_problem;
};

// A WAV file of a full-scale sine on both channels, 32-bit float at 48 kHz.
bool WriteToneWav(const std::string& path, double hertz, double seconds);

} // namespace TestSupport
