/*
 * SpinValue holds an int inside [m_min, m_max], and every setter reports whether the value
 * actually moved. Parse turns typed text into a saturated int for Set.
 */
#include "zkui/controls/edit/SpinValue.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace ZKUI {

bool SpinValue::SetRange(int min, int max)
{
    if (min > max)
        std::swap(min, max);
    m_min = min;
    m_max = max;
    // Re-clamps the current value to the new range. For example, 150 with range 0..100 becomes 100
    // and returns true.
    return Set(m_value);
}

bool SpinValue::Set(int value)
{
    value = std::clamp(value, m_min, m_max);
    if (value == m_value)
        return false;
    m_value = value;
    return true;
}

bool SpinValue::Step(int delta)
{
    // Widened so that INT_MAX + 1 saturates instead of overflowing.
    const long long target = static_cast<long long>(m_value) + delta;
    return Set(static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX)));
}

std::optional<int> SpinValue::Parse(const std::string& text)
{
    size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    at += negative;
    // Empty text or a lone minus gives nothing.
    if (at >= text.size())
        return std::nullopt;
    long long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return std::nullopt;
        // The value saturates at INT_MAX + 1, so "-2147483648" gives INT_MIN while longer digit
        // runs clamp to INT_MAX.
        value = std::min<long long>(value * 10 + (text[at] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace ZKUI
