#!/usr/bin/env python3
"""Writes fuzz_edit_text's seeds, fuzz/corpus/fuzz_edit_text/<shape>:
programs in which a receive log is put in front of (room made there first)
and shown, typed in character by character and in lines, has line breaks
split and joined, is copied from and pasted into, changes under the text
(its front cut away, then grown again), has its edits undone and redone
with lines put in front meanwhile, and takes the text back, with lines and
bytes asked for on the way. Most seeds' texts stay within a few hundred
bytes; one opens with a log of just over a mebibyte (the target's large put
in front, long lines of spaces, which only a program's first step makes)
and copies more than a mebibyte of it, so that the clip keeps the log's own
bytes, then pastes it into the log grown at its front and into a log that
changed under the text.

The text, the log and the clips are followed here as the target changes them,
so that each place is one the step can reach and each step takes the bytes
the target reads.

Usage: fuzz/corpus/edit_text_seeds.py   (after a change to the target's input)
"""

import re
import sys

sys.dont_write_bytecode = True  # no cache of seed_input beside the seeds
from seed_input import SeedInput, write_seeds  # noqa: E402

# How an edit goes into the undo history, in the order of the text's enum.
KINDS = ["own", "typing", "erasing"]

# The target's steps, in the order of its enum.
STEPS = [
    "PutInFront",
    "PutLargeInFront",
    "ReserveFront",
    "ChangeLog",
    "Show",
    "WriteBack",
    "ReplaceWithBytes",
    "Copy",
    "ReplaceWithClip",
    "ReadBack",
    "QueryLines",
    "PutReadInFront",
    "Undo",
    "Redo",
    "ShowGrown",
]
LONGEST_PAYLOAD = 64
LARGE_FRONT = 1024 * 1024
LARGE_LINE = 256
WINDOW = 512

READ = (
    b"Time:12:00:00 - Received Data From Connection: 127.0.0.1:5000\r\n"
    b"0000: 47 45 54 20 2F 20 48 54 54 50 2F 31 2E 31 0D 0A           GET / HTTP/1.1..\r\n"
    b"\r\n"
)
LINES = b"one\r\ntwo\rthree\nfour\r\n"


def repeated(pattern, length):
    return (pattern * (length // len(pattern) + 1))[:length]


class EditText:
    """A seed: a program of steps, each method one of them."""

    def __init__(self):
        self.seed = SeedInput()
        self.log = b""
        self.text = b""
        # The log as the text last showed or wrote it.
        self.shown = b""
        self.clips = [b"", b"", b""]

    def step(self, name):
        self.seed.integer(STEPS.index(name), 0, len(STEPS) - 1)

    def payload(self, data):
        self.seed.integer(0, 0, 3)
        return self.seed.string(data, LONGEST_PAYLOAD)

    def pattern(self, pattern, length):
        self.seed.integer(3, 0, 3)
        self.seed.string(pattern, 8)
        self.seed.integer(length, 0, 80 * 1024)
        return repeated(pattern, length)

    # Near the start, near the end, or anywhere, as the target reads a place.
    def position(self, at, length):
        assert 0 <= at <= length
        if at <= 255:
            self.seed.byte(at)
            self.seed.integer(0, 0, 2)
        elif length - at <= 255:
            self.seed.byte(length - at)
            self.seed.integer(1, 0, 2)
        else:
            self.seed.byte(0)
            self.seed.integer(2, 0, 2)
            self.seed.integer(at, 0, length)

    def put_in_front(self, data):
        """Puts data in front in payloads, the last first."""
        pieces = [data[i : i + LONGEST_PAYLOAD] for i in range(0, len(data), LONGEST_PAYLOAD)]
        for piece in reversed(pieces):
            self.step("PutInFront")
            self.log = self.payload(piece) + self.log
        return self

    def put_large_in_front(self, pattern, line, extra):
        """Puts lines of spaces, each line bytes long and ended by pattern, in
        front, to a mebibyte and extra bytes."""
        self.step("PutLargeInFront")
        self.seed.string(pattern, 16)
        self.seed.integer(line, LARGE_LINE, 4 * LARGE_LINE)
        self.seed.integer(extra, 0, 64 * 1024)
        self.log = repeated(b" " * (line - len(pattern)) + pattern, LARGE_FRONT + extra) + self.log
        return self

    def reserve_front(self, length):
        self.step("ReserveFront")
        self.position(length, LARGE_FRONT)
        return self

    def truncate_log(self, kept):
        self.step("ChangeLog")
        self.payload(b"")
        self.seed.integer(2, 0, 4)
        self.position(kept, len(self.log))
        self.log = self.log[:kept]
        return self

    def cut_log_front(self, length):
        """Splices the log's first bytes away, putting nothing in."""
        self.step("ChangeLog")
        self.payload(b"")
        self.seed.integer(1, 0, 4)
        self.position(0, len(self.log))
        self.position(length, len(self.log))
        self.log = self.log[length:]
        return self

    def show(self):
        self.step("Show")
        self.text = self.log
        self.shown = self.log
        return self

    def show_grown(self):
        self.step("ShowGrown")
        self.text = self.log[: len(self.log) - len(self.shown)] + self.text
        self.shown = self.log
        return self

    def write_back(self):
        self.step("WriteBack")
        self.log = self.text
        self.shown = self.log
        return self

    def replace(self, start, end, data, kind="own"):
        self.step("ReplaceWithBytes")
        self.position(start, len(self.text))
        self.position(end, len(self.text))
        self.text = self.text[:start] + self.payload(data) + self.text[end:]
        self.seed.integer(KINDS.index(kind), 0, len(KINDS) - 1)
        return self

    def type_pattern(self, at, pattern, length):
        self.step("ReplaceWithBytes")
        self.position(at, len(self.text))
        self.position(at, len(self.text))
        self.text = self.text[:at] + self.pattern(pattern, length) + self.text[at:]
        self.seed.integer(KINDS.index("typing"), 0, len(KINDS) - 1)
        return self

    # Undo and redo: the text they leave is given, as the target's plain
    # model works it out.
    def undo(self, text):
        self.step("Undo")
        self.text = text
        return self

    def redo(self, text):
        self.step("Redo")
        self.text = text
        return self

    def copy(self, clip, start, end):
        self.step("Copy")
        self.seed.integer(clip, 0, 2)
        self.position(start, len(self.text))
        self.position(end, len(self.text))
        self.clips[clip] = self.text[start:end]
        return self

    def paste(self, clip, start, end):
        self.step("ReplaceWithClip")
        self.seed.integer(clip, 0, 2)
        self.position(start, len(self.text))
        self.position(end, len(self.text))
        self.text = self.text[:start] + self.clips[clip] + self.text[end:]
        return self

    def read_back(self, start, length, clip, clip_start, clip_length):
        self.step("ReadBack")
        self.position(start, len(self.text))
        self.position(length, 2 * WINDOW)
        self.seed.integer(clip, 0, 2)
        self.position(clip_start, len(self.clips[clip]))
        self.position(clip_length, 2 * WINDOW)
        return self

    def query_lines(self, at, line):
        self.step("QueryLines")
        self.position(at, len(self.text))
        lines = len(re.findall(rb"\r\n|\r|\n", self.text)) + 1
        self.seed.integer(line, 0, lines - 1)
        return self

    def bytes(self):
        return self.seed.bytes()


if __name__ == "__main__":
    end = len(READ)
    write_seeds(
        "fuzz_edit_text",
        {
            "log-shown-and-typed-in": EditText()
            .put_in_front(READ)
            .show()
            .replace(end, end, b"typed\r\n")
            .query_lines(end + 3, 4)
            .read_back(0, 200, 0, 0, 0)
            .bytes(),
            "log-grown-in-front": EditText()
            .put_in_front(READ)
            .show()
            .reserve_front(4096)
            .put_in_front(READ)
            .show()
            .query_lines(0, 5)
            .write_back()
            .put_in_front(b"\n")
            .show()
            .bytes(),
            "line-breaks-split-and-joined": EditText()
            .put_in_front(LINES)
            .show()
            .replace(4, 4, b"x")
            .replace(9, 9, b"\n")
            .replace(11, 14, b"")
            .query_lines(9, 2)
            .write_back()
            .bytes(),
            "copied-and-pasted": EditText()
            .put_in_front(READ)
            .show()
            .copy(0, 0, 64)
            .paste(0, end, end)
            .copy(1, 70, 100)
            .paste(1, 0, 10)
            .query_lines(80, 3)
            .read_back(60, 100, 1, 5, 20)
            .write_back()
            .bytes(),
            "typed-one-by-one": EditText()
            .put_in_front(LINES)
            .show()
            .replace(0, 0, b"h")
            .replace(1, 1, b"i")
            .replace(2, 2, b"\r")
            .replace(3, 3, b"\n")
            .replace(2, 4, b"")
            .type_pattern(2, b"ab\r\n", 200)
            .query_lines(150, 40)
            .write_back()
            .put_in_front(READ)
            .show()
            .bytes(),
            "typed-undone-and-redone-around-reads": EditText()
            .put_in_front(LINES)
            .show()
            .replace(0, 0, b"a", kind="typing")
            .replace(1, 1, b"b ", kind="typing")
            .replace(3, 3, b"c", kind="typing")
            .replace(0, 4, b"")
            .undo(b"ab c" + LINES)
            .put_in_front(READ)
            .show_grown()
            .undo(READ + b"ab " + LINES)
            .undo(READ + LINES)
            .redo(READ + b"ab " + LINES)
            .write_back()
            .replace(end, end, b"new")
            .redo(READ + b"new" + b"ab " + LINES)
            .undo(READ + b"ab " + LINES)
            .bytes(),
            "erased-by-keys-undone-as-one": EditText()
            .put_in_front(LINES)
            .show()
            .replace(3, 4, b"", kind="erasing")
            .replace(2, 3, b"", kind="erasing")
            .replace(2, 3, b"", kind="erasing")
            .undo(LINES)
            .redo(LINES[:2] + LINES[5:])
            .replace(0, 1, b"", kind="erasing")
            .undo(LINES[:2] + LINES[5:])
            .bytes(),
            "log-changed-under-text": EditText()
            .put_in_front(READ + READ)
            .show()
            .truncate_log(end)
            .replace(0, 0, b">")
            .show()
            .query_lines(0, 1)
            .bytes(),
            "log-front-cut-and-grown": EditText()
            .put_in_front(READ + READ)
            .show()
            .cut_log_front(end)
            .show()
            .reserve_front(4096)
            .put_in_front(LINES)
            .show()
            .query_lines(0, 2)
            .bytes(),
            "large-clip-pasted-into-grown-and-changed-log": EditText()
            .put_large_in_front(b"\r\n", 300, 100)
            .show()
            .copy(0, 0, LARGE_FRONT + 100)
            .put_in_front(LINES)
            .show()
            .paste(0, len(LINES), len(LINES))
            .truncate_log(end)
            .show()
            .paste(0, 10, 10)
            .bytes(),
        },
    )
