#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace Emulator {

// Appends item and forgets the oldest items beyond limit. What an emulated keyboard
// remembers of its traffic is there for tests to read; a demo runs for as long as the
// user likes, so the memory stays bounded.
template <class T>
void KeepRecent(std::deque<T>& list, T item, size_t limit)
{
    list.push_back(std::move(item));
    while (list.size() > limit)
        list.pop_front();
}

} // namespace Emulator
