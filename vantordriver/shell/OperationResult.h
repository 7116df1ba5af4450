#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ConfigDB;
enum class DeviceOpStatus;

// What an operation the user asked for came to, as the controller and its pages hand it
// to the front ends: done, or one line naming what failed (the keyboard, the profile
// store, or a refusal before anything was done) and why. The window shows the line in a
// message; vantorctl prints it and exits 1.
class OperationResult {
public:
    enum class Failure { None, Store, Device, Refused };

    OperationResult() = default;

    static OperationResult Refused(std::string reason);
    // Failed and NoKeyboard are failures; the keyboard "did not take" what. Every other
    // status is an outcome the model's protocol allows (a model without the command, or
    // nothing to send) and counts as done.
    static OperationResult FromDevice(DeviceOpStatus status, std::string_view what);
    // A failure when a statement of the store failed after failuresBefore was read from
    // FailureCount(): the store's path and SQLite's reason.
    static OperationResult FromStore(const ConfigDB& store, uint64_t failuresBefore);

    bool Succeeded() const { return m_failure == Failure::None; }
    explicit operator bool() const { return Succeeded(); }
    Failure Kind() const { return m_failure; }
    // Empty on success.
    const std::string& Message() const { return m_message; }

    // Keeps the first failure: this result's when it has one, else other's.
    OperationResult& And(const OperationResult& other);

private:
    OperationResult(Failure failure, std::string message);

    Failure m_failure = Failure::None;
    std::string m_message;
};
