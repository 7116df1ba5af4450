#!/usr/bin/env python3
"""Writes the sample firmware image the suite's Flashdesk programs carry.

The image is ours, not a keyboard maker's: a jump over a signature text (which tells
the tools never to write it into a real keyboard), then reproducible filler bytes.
It exists so that the flashing tool, its emulated boot loader and the configurator's
firmware hand-off can be tried end to end. Run it to regenerate QT70-sample.hex.
"""
import pathlib

SIGNATURE = b"VANTOR SAMPLE IMAGE - NOT FOR REAL KEYBOARDS"
SIGNATURE_OFFSET = 0x100
SIZE = 12 * 1024 + 300  # not a whole number of 2048-byte chunks, as real images rarely are
RECORD_BYTES = 16


def image():
    data = bytearray(SIZE)
    data[0:3] = bytes([0x02, 0x02, 0x00])  # jump to 0x0200, past the signature
    data[SIGNATURE_OFFSET:SIGNATURE_OFFSET + len(SIGNATURE)] = SIGNATURE
    state = 0x2545F491
    for address in range(0x200, SIZE):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        data[address] = (state >> 16) & 0xFF
    return bytes(data)


def record(address, kind, payload):
    body = bytes([len(payload), address >> 8, address & 0xFF, kind]) + payload
    checksum = (-sum(body)) & 0xFF
    return ":" + (body + bytes([checksum])).hex().upper() + "\n"


def main():
    data = image()
    lines = [record(a, 0, data[a:a + RECORD_BYTES]) for a in range(0, len(data), RECORD_BYTES)]
    lines.append(":00000001FF\n")
    target = pathlib.Path(__file__).with_name("QT70-sample.hex")
    target.write_text("".join(lines))


if __name__ == "__main__":
    main()
