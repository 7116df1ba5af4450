#pragma once

#include "zkui/core/ZKUIExport.h"

#include <optional>
#include <string>

namespace ZKUI {

// The number of a spin control, kept inside its range. Setters return whether the
// value changed, so the control reports only real changes.
class ZKUI_API SpinValue {
public:
    // A reversed range is taken the right way round; the value moves into it.
    bool SetRange(int min, int max);
    bool Set(int value);
    bool Step(int delta);
    int Value() const { return m_value; }
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    bool InRange(int value) const { return value >= m_min && value <= m_max; }
    std::string Text() const { return std::to_string(m_value); }

    // What a user typed: an optional minus and digits, saturated to the int range;
    // nothing when there is no digit.
    static std::optional<int> Parse(const std::string& text);

private:
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
};

} // namespace ZKUI
