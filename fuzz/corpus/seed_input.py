"""The bytes of a fuzz target's seed, and the folder the seeds go in.

The targets read their values from libFuzzer's bytes with FuzzedDataProvider:
strings and the remaining bytes from the front, integers from the back. A
SeedInput takes the values a target is to read, in its reading order, and
lays them out so that it reads them back: a string with a backslash of its
own doubled, ended by a backslash and another byte unless it is as long as
the target allows; an integer in a range as the offset from the range's
lowest value, in as many bytes as the range needs, the last byte of the
input the most significant one.
"""

import os
import shutil

CORPUS = os.path.dirname(os.path.abspath(__file__))


class SeedInput:
    def __init__(self):
        self.front = bytearray()
        # In the order the target reads them.
        self.back = bytearray()

    def integer(self, value, lo, hi):
        span = hi - lo
        assert lo <= value <= hi
        count = 0
        while span >> (8 * count):
            count += 1
        self.back += (value - lo).to_bytes(count, "big")
        return value

    def byte(self, value):
        return self.integer(value, 0, 255)

    def string(self, text, most):
        assert len(text) <= most
        self.front += text.replace(b"\\", b"\\\\")
        if len(text) < most:
            self.front += b"\\\n"
        return text

    def rest(self, data):
        self.front += data

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def write_seeds(target, seeds):
    """Makes fuzz/corpus/<target> hold the seeds, a file per name, and nothing else."""
    folder = os.path.join(CORPUS, target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
