/*
 * Default, do-nothing bodies for the parent and child interface: class names are null, messages
 * and repaint requests return 0, and a batch of parts falls back to one OnControlUpdate per part.
 */
#include "zkui/core/MObject.h"

#include <cstring>

namespace ZKUI {

MObject::~MObject() = default;

int MObject::IsClass(const char* name)
{
    const char* own = GetClassNameW();
    return name && own && std::strcmp(name, own) == 0;
}

const char* MObject::GetClassNameW() const { return nullptr; }

const char* MObject::GetObjectClass() { return nullptr; }

const char* MObject::BaseObjectClassName() { return nullptr; }

LRESULT MObject::OnBaseMessage(UINT, UINT, WPARAM, LPARAM) { return 0; }

LRESULT MObject::OnControlUpdate(CRect, BOOL, MControl*) { return 0; }

LRESULT MObject::OnControlPartsUpdate(std::span<CRect> parts, MControl* control)
{
    for (const CRect& part : parts)
        OnControlUpdate(part, FALSE, control);
    return 0;
}

} // namespace ZKUI
