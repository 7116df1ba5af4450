#pragma once

#include "zkui/core/ZKUIExport.h"
#include "zkui/core/ZKTypes.h"
#include "zkui/render/RenderTypes.h"

#include <functional>
#include <string>

namespace ZKUI {

// The text entry a list lays over a row while the user renames it. The list decides
// what an ended edit means; the editor only says how it ended.
class ZKUI_API InPlaceEditor {
public:
    enum class End { Commit, Cancel, FocusLost };
    using EndHandler = std::function<void(End)>;

    virtual ~InPlaceEditor() = default;

    // rect in the client coordinates of the list's window; the editor takes the
    // keyboard focus with the caret after the text.
    virtual void Show(CRect rect, const std::string& text, ARGB textColour, COLORREF background) = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    virtual std::string GetText() const = 0;

    // Enter commits, Escape cancels, and losing the keyboard focus reports FocusLost.
    void SetEndHandler(EndHandler handler) { m_onEnd = std::move(handler); }

protected:
    void Ended(End how)
    {
        if (m_onEnd)
            m_onEnd(how);
    }

private:
    EndHandler m_onEnd;
};

} // namespace ZKUI
