#pragma once

#include "zkui/core/ZKUIExport.h"
#include "zkui/render/RenderTypes.h"

#include <cstddef>
#include <span>

namespace ZKUI {

// The library's own resources: the scroll-bar strips 101 (horizontal) and 102
// (vertical) and the font 106 ("Open Sans Semibold"), and the resources a host program
// registers under its own ids (what the host module carries on other systems).
class ZKUI_API Resources {
public:
    static constexpr UINT kScrollHorizontal = 101;
    static constexpr UINT kScrollVertical = 102;
    static constexpr UINT kOpenSansSemibold = 106;

    // A library image resource, or null for an unknown id.
    static Image LibraryImage(UINT id);
    // The bytes of a library font resource; empty for an unknown id.
    static std::span<const unsigned char> LibraryFont(UINT id);

    // The host's resources: the bytes must outlive every use (static data).
    static void RegisterHostResource(UINT id, std::span<const unsigned char> bytes);
    static std::span<const unsigned char> HostResource(UINT id);
};

} // namespace ZKUI
