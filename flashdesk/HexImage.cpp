#include "flashdesk/HexImage.h"

#include "platform/core/MessageBox.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace Flashdesk {
namespace {

constexpr const char* kErrorCaption = "Error";
constexpr const char* kNotExistText = "不存在！";
constexpr const char* kBeyondLimitText = "對應目標文件超過60K！";

// The tools read HEX files in lines of at most 255 characters; a longer line is read
// on as if its rest were the next line.
constexpr int kLineBufferSize = 256;
constexpr std::string_view kEndRecord = ":00000001FF";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The value of the hex digits line[pos] .. line[pos + digits - 1]; nothing when the
// line ends before them or one of them is not a hex digit.
std::optional<unsigned> HexField(std::string_view line, size_t pos, size_t digits)
{
    if (pos + digits > line.size())
        return std::nullopt;
    unsigned value = 0;
    for (size_t i = pos; i < pos + digits; ++i) {
        const int digit = HexDigit(line[i]);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    return value;
}

// One line without its line end; false when the address limit is passed.
bool StoreLine(std::string_view line, std::vector<uint8_t>& image, size_t& length)
{
    const std::optional<unsigned> count = HexField(line, 1, 2);
    const std::optional<unsigned> address = HexField(line, 3, 4);
    if (!count || !address)
        return true;
    if (*address >= kMaxImageSize)
        return false;
    for (unsigned i = 0; i < *count; ++i) {
        const std::optional<unsigned> byte = HexField(line, 9 + 2 * i, 2);
        if (!byte)
            return true;
        const size_t target = *address + i;
        if (target >= kMaxImageSize)
            return false;
        image[target] = static_cast<uint8_t>(*byte);
        length = std::max(length, target + 1);
    }
    return true;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

// A temporary file beside the output renamed over it, so that a reader never sees a
// half-written image. No fsync: the conversion is repeatable from its HEX file, and
// it should cost no more than any other converter. Returns the reason of a failure.
std::string ReplaceFile(const std::string& path, std::span<const uint8_t> bytes)
{
    static std::atomic<unsigned> counter { 0 };
    const std::string temporary = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::strerror(errno);
    const bool written = WriteAll(fd, bytes);
    std::string error = written ? "" : std::strerror(errno);
    if (::close(fd) != 0 && error.empty())
        error = std::strerror(errno);
    if (error.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = std::strerror(errno);
    if (!error.empty())
        ::unlink(temporary.c_str());
    return error;
}

} // namespace

HexImage ReadHexText(std::FILE* file)
{
    std::vector<uint8_t> image(kMaxImageSize, 0);
    size_t length = 0;
    char buffer[kLineBufferSize];
    while (std::fgets(buffer, sizeof buffer, file)) {
        std::string_view line(buffer);
        const bool ended = !line.empty() && line.back() == '\n';
        if (ended)
            line.remove_suffix(1);
        // Files written on Windows end their lines with CR LF, which the tools
        // there read as one line end.
        if (ended && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (ended && line == kEndRecord)
            break;
        if (!StoreLine(line, image, length))
            return { HexResult::BeyondLimit, {} };
    }
    if (std::ferror(file))
        return { HexResult::FileNotOpened, {} };
    image.resize(length);
    return { HexResult::Loaded, std::move(image) };
}

HexImage LoadHexFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "re");
    HexImage loaded;
    if (file) {
        loaded = ReadHexText(file);
        std::fclose(file);
    }
    if (loaded.result == HexResult::FileNotOpened)
        Platform::ShowMessageBox(kErrorCaption, path + kNotExistText);
    else if (loaded.result == HexResult::BeyondLimit)
        Platform::ShowMessageBox(kErrorCaption, path + kBeyondLimitText);
    return loaded;
}

std::string BinPathFor(const std::string& hexPath)
{
    const size_t nameStart = hexPath.rfind('/') == std::string::npos ? 0 : hexPath.rfind('/') + 1;
    const size_t dot = hexPath.rfind('.');
    // Only a dot of the file name itself starts an extension: "v1.2/image" is not
    // "v1.bin", and ".hex" alone is a hidden file's name.
    if (dot == std::string::npos || dot <= nameStart)
        return hexPath + ".bin";
    return hexPath.substr(0, dot + 1) + "bin";
}

ConversionResult ConvertHexToBin(const std::string& hexPath, const std::string& binPath)
{
    const HexImage loaded = LoadHexFile(hexPath);
    if (loaded.result != HexResult::Loaded)
        return ConversionResult::HexNotLoaded;
    if (binPath == hexPath || SameFile(binPath, hexPath)) {
        Platform::ShowMessageBox(kErrorCaption, binPath + ": the image would overwrite its own HEX file");
        return ConversionResult::NotWritten;
    }
    if (const std::string error = ReplaceFile(binPath, loaded.image); !error.empty()) {
        Platform::ShowMessageBox(kErrorCaption, binPath + ": " + error);
        return ConversionResult::NotWritten;
    }
    return ConversionResult::Converted;
}

} // namespace Flashdesk
