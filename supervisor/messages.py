#!/usr/bin/env python3
"""Writes the supervisor's message table (the MESSAGETABLE resource's binary form).

Event Viewer shows an event's text from this table once the event source is registered with
the supervisor as its message file. The ids are fixed: operators filter on them.
  usage: messages.py OUTPUT.bin
"""
import struct
import sys

MESSAGES = {
    1000: "The Tarnivo supervisor started. %1",
    1001: "The shell started. %1",
    1002: "The shell ended normally. %1",
    1003: "The shell crashed or failed. %1",
    1004: "The shell stopped responding and was ended. %1",
    1005: "The shell is in a crash loop. %1",
    1006: "The engine check failed. %1",
    1007: "The Tarnivo supervisor is stopping. %1",
    1008: "The supervisor's configuration has an error; the default is used. %1",
}


def entry(text):
    data = (text + "\r\n").encode("utf-16-le") + b"\0\0"
    while (len(data) + 4) % 4:
        data += b"\0"
    return struct.pack("<HH", len(data) + 4, 1) + data  # flags 1: Unicode


def main(out):
    ids = sorted(MESSAGES)
    assert ids == list(range(ids[0], ids[-1] + 1)), "one block needs consecutive ids"
    header = struct.pack("<I", 1) + struct.pack("<III", ids[0], ids[-1], 16)
    with open(out, "wb") as f:
        f.write(header + b"".join(entry(MESSAGES[i]) for i in ids))


if __name__ == "__main__":
    main(sys.argv[1])
