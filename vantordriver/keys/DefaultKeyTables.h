#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

// What a key does when nothing is assigned to it, in the families that upload whole
// tables with a default in place: the QT80's factory table and the H70's table built
// from the layout. The QT70 and QT60E have no default table: four zero bytes.

inline constexpr int kQt80KeySlots = 131;
inline constexpr int kH70KeySlots = 126;

// The QT80's factory entry (type, byte 1, byte 2) of slots 0 to 130; zero elsewhere.
std::array<uint8_t, 3> DefaultSlotAction(int slot);

// The H70's 126 entries of 4 bytes: each slot takes the key whose key_index it is
// (keySlots: key code to key_index); a modifier becomes (0, its bit, 0, 0), any other
// key (0, 0, 0, its virtual key). Slots without a key stay zero, which leaves the
// keyboard's own entry in place. Where two key codes share a slot the lower code wins.
std::array<uint8_t, kH70KeySlots * 4> BuildH70DefaultKeyTable(const std::map<int, int>& keySlots);
