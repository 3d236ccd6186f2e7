#!/usr/bin/env python3
"""Writes fuzz_dump_find's seeds, fuzz/corpus/fuzz_dump_find/<shape>: logs of
reads of 1, 15, 16, 17 and more bytes, a read past 64 KB, typed lines that
look like dump lines, a changed character, cut into runs of 1 byte and more,
and bytes to find across line breaks, both ways, in the whole log or in a
range of it.

The log is built here as the target builds it, so that a seed's range and
changes fall where they are meant to and take the bytes the target reads.

Usage: fuzz/corpus/dump_find_seeds.py   (after a change to the target's input)
"""

import sys

sys.dont_write_bytecode = True  # no cache of seed_input beside the seeds
from seed_input import SeedInput, write_seeds  # noqa: E402

HEADER = b"Time:12:00:00 - Received Data From Connection: 127.0.0.1:5000\r\n"
CHANGES = b"0123456789ABCDEFa: .\r\n~x"
WIDE_FRONT = 0xFFF0


def dump(data):
    text = b""
    for offset in range(0, len(data), 16):
        line = data[offset : offset + 16]
        text += b"%04X: " % offset + b"".join(b"%02X " % c for c in line)
        text += b" " * (5 * (18 - len(line)))
        text += bytes(c if 0x20 <= c <= 0x7E else ord(".") for c in line) + b"\r\n"
    return text


class DumpFind:
    """A seed: the bytes to find, the way, the run length, then pieces of the log."""

    def __init__(self, needle, forward, run):
        self.seed = SeedInput()
        self.seed.string(needle, 4)
        self.seed.byte(int(forward))
        self.seed.integer(run, 1, 200)
        self.pieces = []

    def read(self, data, wide_lines=0):
        """A read; past 64 KB when wide_lines says how many last lines to keep."""
        self.pieces.append(("read", data, wide_lines))
        return self

    def typed(self, text):
        self.pieces.append(("typed", text))
        return self

    def change(self, at, char):
        self.pieces.append(("change", at, char))
        return self

    def bytes(self, start=0, end=None):
        """The seed, looking in [start, end) of the log (to its end by default)."""
        seed = self.seed
        seed.integer(len(self.pieces), 0, 8)
        log = b""
        wide = False
        for piece in self.pieces:
            if piece[0] == "read":
                _, data, wide_lines = piece
                seed.integer(0, 0, 3)
                seed.string(data, 80)
                if not wide:
                    seed.integer(7 if wide_lines else 0, 0, 7)
                text = dump(data)
                if wide_lines:
                    wide = True
                    seed.integer(wide_lines, 1, 40)
                    lines = dump(b"x" * WIDE_FRONT + data).split(b"\r\n")[:-1]
                    text = b"".join(line + b"\r\n" for line in lines[-wide_lines:])
                log += HEADER + text + b"\r\n"
            elif piece[0] == "typed":
                seed.integer(1, 0, 3)
                log += seed.string(piece[1], 40)
            else:
                _, at, char = piece
                assert log, "a change needs a log to change"
                seed.integer(2, 0, 3)
                seed.integer(at, 0, len(log) - 1)
                seed.integer(CHANGES.index(char), 0, len(CHANGES) - 1)
                log = log[:at] + char + log[at + 1 :]
        end = len(log) if end is None else end
        seed.integer(start, 0, len(log))
        seed.integer(end, start, len(log))
        return seed.bytes()


if __name__ == "__main__":
    counting = bytes(range(48))
    past_64k = bytes(range(0x20, 0x48))
    text = b"abcdefghijklmnopqrstuvwxyz0123456789"
    second = len(HEADER) + len(dump(text)) + 2
    write_seeds(
        "fuzz_dump_find",
        {
            "read-1": DumpFind(b"A", True, 200).read(b"A").bytes(),
            "reads-15-16-17": DumpFind(b"\x0f\x10", False, 200)
            .read(counting[:15])
            .read(counting[:16])
            .read(counting[:17])
            .bytes(),
            "read-past-64k": DumpFind(past_64k[14:18], True, 64).read(past_64k, 6).bytes(),
            "typed-lines-between-reads": DumpFind(b"0\r\n", True, 7)
            .read(b"first\r\n")
            .typed(b"typed 0\r\n0000: 30 0D 0A\r\n")
            .read(b"second 0\r\n")
            .bytes(),
            # The second line's first hex pair changed: it is no dump line.
            "changed-character": DumpFind(b"\x0e\x0f\x10\x11", False, 1)
            .read(counting)
            .change(len(HEADER) + len(dump(counting[:16])) + 6, b"~")
            .read(counting)
            .bytes(),
            "range-in-second-read": DumpFind(b"xyz0", False, 33)
            .read(text)
            .read(text)
            .bytes(second, second + 200),
        },
    )
