#pragma once

#include <cstdint>
#include <span>
#include <string>

// The library's log: off until SetDebug switches it to standard error (each line led by
// "QFDLL  ") or to "QFLog.txt" on the user's desktop (each record led by a carriage
// return and the time). Process-wide, like the rest of the library's global state.
class DebugLog {
public:
    enum class Sink { Off, Stderr, File };

    static DebugLog& Instance();

    // Takes the SetDebug level (7: standard error, 8: file); returns the level given.
    int32_t Configure(int32_t level);

    bool IsOn() const { return m_sink != Sink::Off; }
    Sink CurrentSink() const { return m_sink; }
    const std::string& FilePath() const { return m_filePath; }

    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Bytes as "%02x " each, perLine to a line, each line led by prefix and a blank.
    void Dump(const char* prefix, std::span<const uint8_t> bytes, size_t perLine);
    // The same, with every group-th byte of a line followed by two blanks instead of one.
    void DumpGrouped(const char* prefix, std::span<const uint8_t> bytes, size_t perLine, size_t group);

    // Back to the initial state (tests).
    void Reset();

private:
    void Write(const std::string& message);
    void DumpLines(const char* prefix, std::span<const uint8_t> bytes, size_t perLine, size_t group);

    Sink m_sink = Sink::Off;
    std::string m_filePath;
};

// A pointer as the log's "%x" fields show it: its low 32 bits.
inline unsigned LogAddress(const void* pointer) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(pointer)); }
