/*
 * Keeps, for each of the five pages, its layout panel and the controls made through it, so that a
 * page can be shown, hidden, listed or emptied by id range. Pages are numbered from 1 and index
 * m_pages at page - 1, so callers pass 1 to kPageCount.
 */
#include "vantordriver/app/PageSet.h"

#include "zkui/controls/base/MPanel.h"
#include "zkui/core/MDialog.h"

#include <algorithm>

using namespace ZKUI;

PageSet::PageSet(MDialog& dialog)
    : m_dialog(dialog)
{
}

void PageSet::CreateLayouts(unsigned firstId, CRect rect)
{
    for (int page = 1; page <= kPageCount; ++page) {
        Page& entry = m_pages[page - 1];
        // Layout ids run consecutively from firstId: with firstId 48, page 5 gets 52.
        entry.layout = dynamic_cast<MPanel*>(m_dialog.CreateControl("MTabLayout", firstId + page - 1, rect));
        entry.visible = page == 1;
        if (entry.layout)
            entry.layout->SetVisible(entry.visible);
    }
}

MControl* PageSet::CreateOnPage(int page, const std::string& className, unsigned id, CRect rect,
    const std::string& title, int a, int b)
{
    Page& entry = m_pages[page - 1];
    if (entry.layout)
        return Adopt(entry, entry.layout->CreateControl(className, id, rect, title, a, b), true);
    return Adopt(entry, m_dialog.CreateControl(className, id, rect, title, a, b), false);
}

MControl* PageSet::CreateAreaOnPage(int page, const std::string& className, unsigned id, CRect rect)
{
    Page& entry = m_pages[page - 1];
    if (entry.layout)
        return Adopt(entry, entry.layout->CreateArea(className, id, rect, {}, 1, 1), true);
    return Adopt(entry, m_dialog.CreateArea(className, id, rect), false);
}

MControl* PageSet::Adopt(Page& page, MControl* control, bool inLayout)
{
    if (!control)
        return nullptr;
    page.members.push_back({ control, inLayout });
    // Only members made on the dialog take the page's current visibility here; a layout's children
    // follow the layout.
    if (!inLayout)
        control->SetVisible(page.visible);
    return control;
}

void PageSet::RemoveFromPage(int page, unsigned first, unsigned last)
{
    Page& entry = m_pages[page - 1];
    // Each control is removed through whichever owner made it, the layout or the dialog's paint
    // manager, and its member entry is dropped in the same pass; ids outside [first, last] are
    // kept.
    std::erase_if(entry.members, [&](const Member& member) {
        const unsigned id = member.control->GetControlID();
        if (id < first || id > last)
            return false;
        if (member.inLayout)
            entry.layout->RemoveControl(member.control);
        else
            m_dialog.GetPaintManager().RemoveControl(member.control);
        return true;
    });
}

void PageSet::SetPageVisible(int page, bool visible)
{
    Page& entry = m_pages[page - 1];
    entry.visible = visible;
    if (entry.layout)
        entry.layout->SetVisible(visible);
    for (const Member& member : entry.members)
        if (!member.inLayout)
            member.control->SetVisible(visible);
}

bool PageSet::IsPageVisible(int page) const { return m_pages[page - 1].visible; }

std::vector<MControl*> PageSet::ControlsOf(int page) const
{
    std::vector<MControl*> controls;
    // Members made on the dialog and in the layout are listed alike.
    for (const Member& member : m_pages[page - 1].members)
        controls.push_back(member.control);
    return controls;
}
