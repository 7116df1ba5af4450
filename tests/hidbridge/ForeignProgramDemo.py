"""A foreign program that only loads libHidBridge.so: with VANTOR_DEMO set, the
library's HID layer attaches an emulated H70 by itself, and the program can open it,
read its configuration table and change a light mode."""
import ctypes
import os
import sys

library = ctypes.CDLL(os.path.join(sys.argv[1], "libHidBridge.so"))
library.OpenDevice.restype = ctypes.c_void_p
library.OpenDevice.argtypes = [ctypes.c_wchar_p, ctypes.c_void_p, ctypes.c_int32, ctypes.POINTER(ctypes.c_int32)]
for name in ("GetTable", "SetLED", "ReadLED", "GetDevVersion"):
    getattr(library, name).argtypes = [ctypes.c_void_p, ctypes.c_void_p] + ([ctypes.c_int32] if name == "GetTable" else [])
library.CloseDevice.argtypes = [ctypes.c_void_p]


class LedParam(ctypes.Structure):
    _fields_ = [(n, ctypes.c_int32) for n in
                ("mode", "nBri", "nSpeed", "bColorFull", "clrLight", "bCustom", "nCustomIndex", "nOption1", "nOption2")]


# c_wchar is 32 bits on Linux; the library takes UTF-16, so pass the bytes ourselves.
descriptor = ctypes.create_string_buffer(sys.argv[2].encode("utf-16-le") + b"\0\0")
offline = ctypes.c_int32(5)
device = library.OpenDevice(ctypes.cast(descriptor, ctypes.c_wchar_p), None, 0, ctypes.byref(offline))
assert device, "the emulated keyboard did not open"
assert offline.value == 0
table = (ctypes.c_uint8 * 128)()
assert library.GetTable(device, table, 128) == 1
assert library.SetLED(device, ctypes.byref(LedParam(6, 19, 3, 1, 0, 0, 0, 0, 0))) == 1
read = LedParam()
assert library.ReadLED(device, ctypes.byref(read)) == 1
assert read.mode == 6 and read.nBri == 19 and read.nSpeed == 3 and read.bColorFull == 1, (read.mode, read.nBri)
library.CloseDevice(device)
print("foreign program drove the emulated keyboard")
