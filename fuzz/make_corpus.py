#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the fuzzers' seed corpus into fuzz/corpus/<target>/: settings records (default, short,
# long, damaged, and ones with filled Reserved bytes, which reading must keep as they are; their
# values once steered a whole-program harness and now only vary the records),
# small WAV files of each supported kind and a few damaged ones, and scripts.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = ["newgame", "gameover", "boardclear", "tiletap", "tilematch"]


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


# ---- Settings records -------------------------------------------------------------------------
def utf16(text):
    return text.encode("utf-16-le")


def record(layout=1, skill=1, choices=b"", name=""):
    data = bytearray(2128)
    data[0:len(choices)] = choices
    data[20:20 + 2 * len(name)] = utf16(name)  # Reserved units 10 on: the name to type
    struct.pack_into("<ii", data, 60, layout, skill)
    for event, sound in enumerate(SOUNDS):
        entry = 838 + 258 * event
        data[entry] = 1
        path = utf16("\\Windows\\zidide_%s.wav" % sound)
        data[entry + 2:entry + 2 + len(path)] = path
    return data


def put_table(data, index, names, times, won, lost):
    table = 68 + 128 * index
    for place, (name, time) in enumerate(zip(names, times)):
        data[table + 30 * place:table + 30 * place + 2 * len(name)] = utf16(name)
        data[table + 90 + 10 * place:table + 90 + 10 * place + 2 * len(time)] = utf16(time)
    struct.pack_into("<ii", data, table + 120, won, lost)


# Choice bytes: moves, hint/undo, finishing time (2 bytes), what to open, tabs, reset checks,
# options button, browsed sound.
WIN, LOSE, SCORES, OPTIONS, ADVANCED, BROWSE, AGREE = 1, 2, 4, 8, 16, 32, 64

write("settings", "default", record())
write("settings", "play", record(1, 1, bytes([5, 3, 57, 0, WIN | LOSE | SCORES, 0x24, 0, 0, 0]),
                                 name="Ann"))
dialogs = record(0, 0, bytes([2, 0, 0x10, 0x27, SCORES | OPTIONS | ADVANCED | BROWSE | AGREE,
                              0x1B, 0x07, 3, 2]))
put_table(dialogs, 1, ["Ann", "Bob", "Cy"], ["  12", "  40", " 300"], 3, 9)
write("settings", "dialogs", dialogs)
best = record(1, 2, bytes([1, 1, 0xE8, 0x03, WIN | SCORES | AGREE, 0x39, 0, 5, 0]),
              name="A very long name")
for index in range(6):
    put_table(best, index, ["First", "Second", "Third"], ["   1", " 999", "9999"], 10, 10)
write("settings", "short-836", bytes(best[:836]))
write("settings", "long", bytes(record(0, 1, bytes([0, 0, 0, 0, OPTIONS, 0, 0, 5, 0]))) +
      b"\xAB" * 172)
damaged = record(-3, 5, bytes([3, 2, 0xFF, 0xFF, WIN | LOSE | SCORES | OPTIONS | ADVANCED,
                               0x2D, 0x02, 1, 4]))
for index in range(6):
    put_table(damaged, index, ["X" * 15, "", "Y" * 15], ["99999", "  -1", "abcde"],
              1000000, -5)
for event in range(5):
    entry = 838 + 258 * event
    damaged[entry + 2:entry + 258] = utf16("\\" + "p" * 127)
write("settings", "damaged", damaged)


# ---- WAV files ----------------------------------------------------------------------------------
def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def fmt(tag, channels, rate, bits, extensible_tag=None):
    body = struct.pack("<HHIIHH", tag, channels, rate, rate * channels * bits // 8,
                       channels * bits // 8, bits)
    if extensible_tag is not None:
        body += struct.pack("<HHI", 22, bits, 0) + struct.pack("<H", extensible_tag) + b"\0" * 14
    return chunk(b"fmt ", body)


def riff(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


ramp16 = b"".join(struct.pack("<h", v) for v in range(-3000, 3000, 500))
write("wav", "pcm16-mono", riff(fmt(1, 1, 8000, 16), chunk(b"data", ramp16)))
write("wav", "pcm8-stereo", riff(fmt(1, 2, 11025, 8), chunk(b"data", bytes(range(0, 256, 9)))))
write("wav", "pcm24-odd-list", riff(chunk(b"LIST", b"INFOabc"), fmt(1, 1, 22050, 24),
                                    chunk(b"data", bytes(range(27)))))
write("wav", "extensible32", riff(fmt(0xFFFE, 2, 48000, 32, extensible_tag=1),
                                  chunk(b"data", bytes(range(64)))))
write("wav", "data-past-end", riff(fmt(1, 1, 8000, 16)) + b"data" + struct.pack("<I", 4096) +
      ramp16)
write("wav", "no-format", riff(chunk(b"data", ramp16)))

# ---- Scripts --------------------------------------------------------------------------------------
write("script", "basic", b"# start\ndump\ntap 100 150\nwait 1000\nshot board.png\n")
write("script", "every-command",
      "down 0 0\nup 239 319\npress Game\npress #1099\nkey ctrl+q shift+tab enter a 9 left\n"
      "key home end alt f1 f10 alt+enter ctrl+alt+shift+f12\n"
      "type  Hello, W\u00f6rld \U0001F600\nwait 4294967295\nshot out.ppm\ndump\n".encode())
write("script", "errors", b"tap 240 0\ntap -1 5\nkey hyper+x\nwait 99999999999\ndump x\n"
      b"press \xff\xfe\ntype\nshot\nfrobnicate\r\n\t\t# indented comment\r\n")
