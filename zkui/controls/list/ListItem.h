#pragma once

#include "zkui/core/ZKTypes.h"

#include <string>

namespace ZKUI {

// One row of a list. The user-light list also keeps a second string and a check flag
// with each row; the other lists leave them empty.
struct ListItem {
    std::string text;
    // Frame of the row icon strip, or entry of the image list (-1 none).
    int icon = 0;
    // The program's key for the row, such as a database id.
    LONG data = 0;
    std::string extra;
    int check = 0;
};

} // namespace ZKUI
