// flashdesk-record HEXFILE VID PID PROGRAM OUTPUT
//
// Writes OUTPUT: the program file PROGRAM with the image record of HEXFILE appended,
// made for the keyboard with the USB ids VID and PID in normal mode. The program
// must carry no record yet, or the tool would find that one first.
#include "flashdesk/EmbeddedImage.h"
#include "flashdesk/HexImage.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

// The key travels with the image; see ImageCipher.h.
constexpr Flashdesk::ImageKey kRecordKey { 0x3B, 0x91, 0x0E, 0xD4 };

int Fail(const std::string& message)
{
    std::fprintf(stderr, "flashdesk-record: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
        return Fail("usage: flashdesk-record HEXFILE VID PID PROGRAM OUTPUT");
    const std::string hexFile = argv[1];
    const auto vendorId = static_cast<uint16_t>(Platform::ParseLenientHex(argv[2]));
    const auto productId = static_cast<uint16_t>(Platform::ParseLenientHex(argv[3]));
    const std::string program = argv[4];
    const std::string output = argv[5];

    const Flashdesk::HexImage loaded = Flashdesk::LoadHexFile(hexFile);
    if (loaded.result != Flashdesk::HexResult::Loaded || loaded.image.empty())
        return Fail(hexFile + " gives no image");
    const std::optional<std::string> bytes = Platform::ReadWholeFile(program);
    if (!bytes)
        return Fail("cannot read " + program);
    std::span<const uint8_t> programBytes(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    if (Flashdesk::FindImageRecord(programBytes))
        return Fail(program + " already holds something that reads as an image record");

    std::string sealed = *bytes;
    const std::vector<uint8_t> record = Flashdesk::MakeImageRecord(vendorId, productId, loaded.image, kRecordKey);
    sealed.append(record.begin(), record.end());
    const size_t slash = output.rfind('/');
    if (slash != std::string::npos && !Platform::MakeDirectoryPath(output.substr(0, slash)))
        return Fail("cannot create the folder of " + output);
    if (!Platform::WriteFileAtomically(output, sealed) || ::chmod(output.c_str(), 0755) != 0)
        return Fail("cannot write " + output);
    return 0;
}
