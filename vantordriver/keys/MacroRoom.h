#pragma once

#include "vantordriver/keys/H70MacroArea.h"
#include "vantordriver/keys/StoredMacro.h"

#include <span>

// Whether the keyboard of the device type has room for a macro about to be saved, with
// the stored macros beside it: the macro tables of the QT70, QT60E and QT80 take
// (steps + 2 x macros) x 4 bytes up to 2500 in all, the H70 ten macros of up to 32 key
// events, a QT60 key one command's worth of records. A macro that does not fit would
// be stored and then never reach the keyboard, or, on the table families, keep every
// macro from reaching it; it is better refused before anything is stored.
//
// draft.macro.macroId is the stored macro it replaces; 0 (or an id not stored) places
// it last, where a new row goes. The H70's events come from the encoder. Types without
// a known family have room.
bool KeyboardHasRoomForMacro(
    int deviceType, std::span<const StoredMacro> stored, const StoredMacro& draft, const MacroEventEncoder& h70Encoder);
