#!/usr/bin/env python3
"""Makes faulty copies of a game recording, chunk-aware, for the replay tests.

  EditRecording.py IN OUT cut-third       the first third of the bytes, as a crash would leave it
  EditRecording.py IN OUT flip BYTE       one byte changed (BYTE from the end when negative)
  EditRecording.py IN OUT build TEXT      the header's build identity replaced, every check still sound
  EditRecording.py IN OUT check           the first check value changed, its chunk's checks still sound
"""
import sys
import zlib

MAGIC = 8


def varint(b, i):
    v = shift = 0
    while True:
        c = b[i]
        i += 1
        v |= (c & 0x7F) << shift
        shift += 7
        if not c & 0x80:
            return v, i


def enc_varint(v):
    out = bytearray()
    while v >= 0x80:
        out.append((v & 0x7F) | 0x80)
        v >>= 7
    out.append(v)
    return bytes(out)


def chunks(b):
    i = MAGIC
    while i < len(b):
        t = b[i]
        n, j = varint(b, i + 1)
        start = j + 1
        yield t, b[start:start + n]
        i = start + n + 4


def chunk(t, payload):
    head = bytes([t]) + enc_varint(len(payload))
    return head + bytes([zlib.crc32(head) & 0xFF]) + payload + zlib.crc32(head + payload).to_bytes(4, "little")


def main():
    src, dst, what = sys.argv[1], sys.argv[2], sys.argv[3]
    b = open(src, "rb").read()
    if what == "cut-third":
        out = b[: len(b) // 3]
    elif what == "flip":
        k = int(sys.argv[4])
        out = bytearray(b)
        out[k] ^= 0x5A
        out = bytes(out)
    else:
        out = bytearray(b[:MAGIC])
        done = False
        for t, p in chunks(b):
            if what == "build" and t == 1:
                n, j = varint(p, 0)
                text = sys.argv[4].encode()
                p = enc_varint(len(text)) + text + p[j + n:]
            elif what == "check" and t == 3 and not done:
                _, j = varint(p, 0)
                p = p[:j] + bytes(x ^ 0xFF for x in p[j:j + 8]) + p[j + 8:]
                done = True
            out += chunk(t, p)
        out = bytes(out)
    open(dst, "wb").write(out)


main()
