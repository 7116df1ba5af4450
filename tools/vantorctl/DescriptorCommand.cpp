// descriptor: the descriptor string that opens a keyboard through the device library.
#include "tools/vantorctl/CliSession.h"
#include "tools/vantorctl/Commands.h"

#include "hidbridge/Descriptor.h"

#include <charconv>

namespace {

// Accepts hex digits with an optional 0x or 0X prefix: "0x258A" and "258a" both give 0x258A, while
// "", "0x", "12g" and "10000" fail and leave id as it was.
bool ParseId(const std::string& text, uint16_t& id)
{
    const std::string digits = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0 ? text.substr(2) : text;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars reads into an unsigned wider than 16 bits, so the range is checked here, and end
    // must reach the last character, so any trailing text fails.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value > 0xFFFF)
        return false;
    id = static_cast<uint16_t>(value);
    return true;
}

} // namespace

// Options come as pairs in any order, and a repeated option keeps its last value; only after every
// pair is read are the three values checked for presence.
int RunDescriptor(CliSession& session, const std::vector<std::string>& arguments)
{
    HidBridgeDescriptor::DeviceIdentity identity;
    bool haveVid = false, havePid = false, havePassword = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // The value check comes before the option name is looked at, so a lone trailing word, even
        // an unknown one, reports that it needs a value.
        if (i + 1 >= arguments.size())
            return CliSession::Fail(CliSession::kUsage, option + " needs a value");
        const std::string& value = arguments[++i];
        if (option == "--vid") {
            if (!(haveVid = ParseId(value, identity.vendorId)))
                return CliSession::Fail(CliSession::kUsage, "--vid takes a 16-bit hex number, not '" + value + "'");
        } else if (option == "--pid") {
            if (!(havePid = ParseId(value, identity.productId)))
                return CliSession::Fail(CliSession::kUsage, "--pid takes a 16-bit hex number, not '" + value + "'");
        } else if (option == "--password") {
            if (!(havePassword = HidBridgeDescriptor::ParsePassword(value, identity.password)))
                return CliSession::Fail(CliSession::kUsage, "--password takes 12 hex digits, not '" + value + "'");
        } else {
            return CliSession::Fail(CliSession::kUsage, "descriptor: unknown option '" + option + "'");
        }
    }
    if (!haveVid || !havePid || !havePassword)
        return CliSession::Fail(CliSession::kUsage, "descriptor needs --vid, --pid and --password");
    session.Out().Field("descriptor", HidBridgeDescriptor::Encode(identity));
    return CliSession::kOk;
}
