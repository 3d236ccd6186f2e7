#!/usr/bin/env python3
"""Writes fuzz_hex_dump's seeds, fuzz/corpus/fuzz_hex_dump/<shape>: reads of
1, 15, 16 and 17 bytes, a request, every byte value, each at another distance
from an aligned start and with another length of the earlier dump.

Usage: fuzz/corpus/hex_dump_seeds.py   (after a change to the target's input)
"""

import sys

sys.dont_write_bytecode = True  # no cache of seed_input beside the seeds
from seed_input import SeedInput, write_seeds  # noqa: E402


def hex_dump(data, shift, earlier):
    seed = SeedInput()
    seed.integer(earlier, 0, 256)
    seed.integer(shift, 0, 63)
    seed.rest(data)
    return seed.bytes()


if __name__ == "__main__":
    request = b"GET / HTTP/1.1\r\nHost: 127.0.0.1:5000\r\n\r\n"
    write_seeds(
        "fuzz_hex_dump",
        {
            "read-1": hex_dump(b"A", 0, 0),
            "read-15": hex_dump(bytes(range(15)), 1, 1),
            "read-16": hex_dump(bytes(range(16)), 31, 16),
            "read-17": hex_dump(bytes(range(17)), 32, 17),
            "request": hex_dump(request, 5, 40),
            "every-byte": hex_dump(bytes(range(256)), 63, 256),
        },
    )
