#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/core/ZKUIExport.h"

#include <span>

namespace ZKUI {

class MControl;

// The interface windows and controls share: a child reports events to its parent
// through OnBaseMessage and asks it to repaint through OnControlUpdate.
class ZKUI_API MObject {
public:
    virtual ~MObject();
    // Exact, case-sensitive comparison with GetClassNameW; false without a class name.
    virtual int IsClass(const char* name);
    virtual const char* GetClassNameW() const;
    virtual const char* GetObjectClass();
    virtual const char* BaseObjectClassName();
    virtual LRESULT OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control);
    // Several parts of control at once, caches kept: a music frame repaints dozens of
    // keys, and the window finds what lies over them in one walk instead of one per key.
    // The parts may be moved on their way up.
    virtual LRESULT OnControlPartsUpdate(std::span<CRect> parts, MControl* control);
};

} // namespace ZKUI
