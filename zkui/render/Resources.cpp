/*
 * Serves the library's own resources and a table of resources a host program registers. Library
 * images are drawn on each request rather than stored, and the font's bytes are the span between
 * two linked symbols. Host resources live in a process-wide map behind a mutex, so they may be
 * registered and looked up from different threads.
 */
#include "zkui/render/Resources.h"

#include "zkui/render/ScrollBarStrips.h"

#include <map>
#include <mutex>

// The font file, linked into the library by the build (OpenSansSemibold.S).
extern "C" const unsigned char zkui_open_sans_semibold[];
extern "C" const unsigned char zkui_open_sans_semibold_end[];

namespace ZKUI {
namespace {

std::mutex& HostLock()
{
    static std::mutex lock;
    return lock;
}

std::map<UINT, std::span<const unsigned char>>& HostTable()
{
    static std::map<UINT, std::span<const unsigned char>> table;
    return table;
}

} // namespace

Image Resources::LibraryImage(UINT id)
{
    // Each call draws a new strip; nothing is cached here.
    if (id == kScrollHorizontal || id == kScrollVertical)
        return DrawScrollBarStrip(id == kScrollVertical);
    return {};
}

std::span<const unsigned char> Resources::LibraryFont(UINT id)
{
    if (id != kOpenSansSemibold)
        return {};
    // The size is the distance from the start symbol to the end symbol.
    return { zkui_open_sans_semibold, static_cast<size_t>(zkui_open_sans_semibold_end - zkui_open_sans_semibold) };
}

void Resources::RegisterHostResource(UINT id, std::span<const unsigned char> bytes)
{
    std::lock_guard lock(HostLock());
    // Registering an id again replaces its earlier bytes.
    HostTable()[id] = bytes;
}

std::span<const unsigned char> Resources::HostResource(UINT id)
{
    std::lock_guard lock(HostLock());
    const auto found = HostTable().find(id);
    return found == HostTable().end() ? std::span<const unsigned char>() : found->second;
}

} // namespace ZKUI
