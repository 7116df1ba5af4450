/*
 * Builds the results of user operations: a refusal, a device status turned into success or
 * failure, or a store failure found by comparing failure counts. And chains results so that the
 * first failure survives.
 */
#include "vantordriver/shell/OperationResult.h"

#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/store/ConfigDB.h"

OperationResult::OperationResult(Failure failure, std::string message)
    : m_failure(failure)
    , m_message(std::move(message))
{
}

OperationResult OperationResult::Refused(std::string reason) { return { Failure::Refused, std::move(reason) }; }

OperationResult OperationResult::FromDevice(DeviceOpStatus status, std::string_view what)
{
    switch (status) {
    case DeviceOpStatus::Failed:
        return { Failure::Device, "the keyboard did not take " + std::string(what) };
    case DeviceOpStatus::NoKeyboard:
        return { Failure::Device, "the keyboard was gone before " + std::string(what) + " could be sent" };
    case DeviceOpStatus::Done:
    case DeviceOpStatus::NotApplicable:
    case DeviceOpStatus::NothingToSend:
        // These statuses fall through to a default result: success with an empty message.
        break;
    }
    return {};
}

OperationResult OperationResult::FromStore(const ConfigDB& store, uint64_t failuresBefore)
{
    // Only a change in the count matters. If it read 3 before the operation and 3 after, this is a
    // success; at 4 it is a failure carrying LastFailure(). The caller must therefore read
    // FailureCount() before the statements it wants covered.
    if (store.FailureCount() == failuresBefore)
        return {};
    return { Failure::Store, store.LastFailure() };
}

OperationResult& OperationResult::And(const OperationResult& other)
{
    // In a.And(b).And(c), a failure in a keeps a, and b and c are ignored. If only c fails, the
    // result is c's.
    if (Succeeded())
        *this = other;
    return *this;
}
