// What the key menu's sub-menus offer and which category a chosen entry is stored under.
#include "vantordriver/app/CustomKeyMenu.h"
#include "vantordriver/shell/Texts.h"

#include <gtest/gtest.h>

namespace {

// One sub-menu's category, the entry ids it must list in order, and optional titles to check for
// its first and last entries.
struct SubMenuCase {
    int category;
    std::vector<unsigned> ids;
    std::vector<std::string> titles; // English, spot checks at the ends
};

TEST(CustomKeyMenu, SubMenusListTheirEntriesInMenuOrderAndEachEntryMapsBackToItsCategory)
{
    SetUiLanguage(1033);
    // Ids are compared in menu order, not numeric order: category 603 lists 652 before 651.
    const SubMenuCase cases[] = {
        { 600, { 610, 611, 612, 613, 614, 615, 616, 617, 618, 619, 620 }, {} },
        { 601, { 630, 631, 632, 633, 634, 635, 636 }, { "Play/Pause", "Mute" } },
        { 603, { 650, 652, 651, 653, 654 }, { "Left Button", "Backward" } },
    };
    for (const SubMenuCase& c : cases) {
        SCOPED_TRACE(c.category);
        std::vector<unsigned> ids;
        for (const auto& [id, textId] : CustomKeyMenu::SubMenuEntries(c.category)) {
            ids.push_back(id);
            // Every listed entry must map back to the category that lists it.
            EXPECT_EQ(CustomKeyMenu::CategoryOfEntry(id), c.category) << id;
        }
        EXPECT_EQ(ids, c.ids);
        if (!c.titles.empty()) {
            const auto entries = CustomKeyMenu::SubMenuEntries(c.category);
            EXPECT_EQ(GetText(entries.front().second), c.titles.front());
            EXPECT_EQ(GetText(entries.back().second), c.titles.back());
        }
    }
    // The second entry of category 603 (id 652) is checked by title too, since the ends alone
    // would not catch the swapped order.
    EXPECT_EQ(GetText(CustomKeyMenu::SubMenuEntries(603)[1].second), "Right Button");
    // Ids just outside the listed ranges, and the category ids themselves, map to category 0.
    for (unsigned unknown : { 0u, 602u, 604u, 621u, 655u })
        EXPECT_EQ(CustomKeyMenu::CategoryOfEntry(unknown), 0) << unknown;
    EXPECT_TRUE(CustomKeyMenu::SubMenuEntries(602).empty()) << "the macro row opens the macro pop-up instead";
}

} // namespace
