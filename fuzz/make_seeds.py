#!/usr/bin/env python3
"""Writes the seed corpora in fuzz/corpus/NAME from the recipes below: small valid
inputs of every kind the program reads, and the hostile ones that once found faults.
Inputs that fuzzing finds later are added to the corpus as files of their own
(named found-...); this script never removes them. Run: python3 fuzz/make_seeds.py"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "support"))
from journal_layout import block, varint, zigzag  # noqa: E402


def save(corpus, name, data):
    folder = os.path.join(HERE, "corpus", corpus)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


# ---- BMP ---------------------------------------------------------------------------

def bmp(width, height, bits, pixels=None, compression=0, top_down=False, colours=None,
        important=0, masks=b""):
    if colours is None:
        colours = 1 << bits if bits <= 8 else 0
    row = (width * bits + 31) // 32 * 4
    if pixels is None:
        pixels = bytes((x * 37 + y * 11) & 0xFF for y in range(height) for x in range(row))
    palette = b"".join(struct.pack("<BBBB", k * 7 & 0xFF, k * 13 & 0xFF, k * 29 & 0xFF, 0)
                       for k in range(colours))
    offset = 14 + 40 + len(masks) + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits,
                       compression, len(pixels), 2835, 2835, colours, important)
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return head + info + masks + palette + pixels


def core_bmp(width, height):
    row = (width * 24 + 31) // 32 * 4
    pixels = bytes(range(256)) * (row * height // 256 + 1)
    head = struct.pack("<2sIHHI", b"BM", 26 + row * height, 0, 0, 26)
    return head + struct.pack("<IHHHH", 12, width, height, 1, 24) + pixels[:row * height]


def rle8(width, height):
    runs = b""
    for y in range(height):
        runs += bytes([width, y & 0xFF]) + b"\x00\x00"
    return bmp(width, height, 8, runs[:-2] + b"\x00\x01", compression=1)


def rle4(width, height):
    runs = b"".join(bytes([width, 0x12]) + b"\x00\x00" for _ in range(height))
    return bmp(width, height, 4, runs[:-2] + b"\x00\x01", compression=2)


def bmp_seeds():
    save("bmp", "24bit-4x4", bmp(4, 4, 24))
    save("bmp", "32bit-top-down", bmp(3, 5, 32, top_down=True, important=0x123456))
    save("bmp", "8bit-palette", bmp(16, 8, 8))
    save("bmp", "4bit-palette", bmp(9, 3, 4))
    save("bmp", "1bit-palette", bmp(17, 2, 1))
    save("bmp", "16bit-565-bitfields",
         bmp(5, 2, 16, compression=3, masks=struct.pack("<III", 0xF800, 0x07E0, 0x001F)))
    save("bmp", "os2-core-header", core_bmp(5, 3))
    save("bmp", "rle8", rle8(12, 4))
    save("bmp", "rle4", rle4(10, 3))
    # Faults found before: a header alone declaring 2048 by 2048, and RLE8 declaring
    # 4096 by 4096 in a few bytes.
    save("bmp", "header-only-2048", bmp(2048, 2048, 24, pixels=b""))
    save("bmp", "rle8-declaring-4096", bmp(4096, 4096, 8, pixels=b"\x00\x01", compression=1))


# ---- WAV ---------------------------------------------------------------------------

def chunk(name, body):
    pad = b"\x00" if len(body) % 2 else b""
    return name + struct.pack("<I", len(body)) + body + pad


def wav(tag, channels, rate, bits, data, block=None, extra=b"", chunks=b"", declared=None):
    block = block if block is not None else channels * bits // 8
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits) + extra
    size = len(data) if declared is None else declared
    body = b"WAVE" + chunk(b"fmt ", fmt) + chunks + b"data" + struct.pack("<I", size) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def wav_seeds():
    save("wav", "pcm8-mono", wav(1, 1, 22050, 8, bytes(i * 7 & 0xFF for i in range(300))))
    save("wav", "pcm16-stereo", wav(1, 2, 44100, 16, struct.pack("<200h", *range(-100, 100))))
    save("wav", "float32-mono", wav(3, 1, 48000, 32, struct.pack("<50f", *[i / 50 for i in range(50)])))
    save("wav", "mulaw", wav(7, 1, 8000, 8, bytes(range(200))))
    save("wav", "alaw", wav(6, 1, 8000, 8, bytes(range(200))))
    ima_block = struct.pack("<hBB", 0, 0, 0) + bytes(range(252))
    save("wav", "ima-adpcm", wav(0x11, 1, 22050, 4, ima_block, block=256, extra=struct.pack("<HH", 2, 505)))
    save("wav", "list-chunk-first", wav(1, 1, 11025, 8, bytes(100), chunks=chunk(b"LIST", b"INFOabc")))
    # Faults found before: 1 Hz, a rate beyond a gigahertz, a data chunk declaring 4 GB.
    save("wav", "rate-1hz", wav(1, 1, 1, 8, bytes(4000)))
    save("wav", "rate-2ghz", wav(1, 1, 2000000000, 8, bytes(200)))
    save("wav", "data-declaring-4gb", wav(1, 1, 22050, 8, bytes(186), declared=0xFFFFFFF0))
    save("wav", "nine-channels", wav(1, 9, 22050, 8, bytes(900)))


# ---- Text inputs ---------------------------------------------------------------------

def text_seeds():
    save("score", "canonical", "2\r\n3\r\nACE\r\n1230\r\n1\r\nKID\r\n120\r\n")
    save("score", "empty-table", "0\r\n")
    save("score", "lf-ends", "1\n3\nACE\n1230\n")
    save("score", "cr-ends", "1\r3\rACE\r1230\r")
    save("score", "ctrl-z", "1\r\n3\r\nACE\r\n1230\r\n\x1aignored")
    save("score", "short", "1\r\n2\r\nACE")
    save("score", "long-name", "1\r\n1\r\n" + "N" * 300 + "\r\n5\r\n")
    save("score", "bad-number", "1\r\n2\r\nACE\r\n12x\r\n")
    save("score", "count-11", "11\r\n")
    save("score", "negative", "1\r\n-2\r\n-\r\n-2147483648\r\n")
    save("key_script", "every-verb", "# a game\n100 down 32\n150 up 32\n200 size 800 600\n\n300 close\n")
    save("key_script", "bad-verb", "10 jump 3\n")
    save("key_script", "backwards", "20 down 1\n10 up 1\n")
    save("options", "full", "--seed\x0042\x00--keys\x00k.txt\x00--until\x0010000\x00--shot\x00"
                            "500:a.png\x00--sound-log\x00s.txt\x00--state\x00st.json\x00--screen\x00800x600")
    save("options", "help", "--help")
    save("options", "bad-screen", "--screen\x000x99999")
    save("sound_command", "open-play-status",
         'open "audio\\a.wav" alias s1\nplay s1\nstatus s1 position\nstatus s1 length\n'
         "play s1 from 10 to 50\nstop s1\nplay s1\nclose s1\n")
    save("settings", "every-setting", '# Quorvax settings\n[display]\nfullscreen = true\nwhole_number_scaling = false\n\n'
                                      '[sound]\nvolume = 40\nmute = false\n\n[keys]\nleft = "A"\nright = "D"\n'
                                      'fire = "Space"\nenter = "Enter"\nescape = "F10"\n\n[gamepad]\nenabled = false\n')
    save("settings", "bad-values", '[sound]\nvolume = 101\n[keys]\nfire = "Space Bar"\n[display]\nbrightness = 3\n')
    save("settings", "not-toml", "[display\nfullscreen = true\n")
    save("settings", "nested", "a = [[1, 2], {b = {c = [3]}}]\nx.y.z = 'dotted'\n")
    save("settings", "strings", 'a = """multi\nline [[[ """\nb = \'\'\'raw [\\ \'\'\'\nc = "\\u00e9 \\""  # comment [\n')
    save("settings", "non-ascii-after-number", "a = 1\xc2\xa1")
    save("settings", "nul-in-header", "[a\x00b]\n")
    save("sound_command", "missing-and-bad", 'open "nothing.wav" alias s2\nplay s2 from 5\n'
                                             "play s9\nstatus s2 volume\nopen b.wav alias x\nplay x to 99999999999\n")


# ---- Session journals --------------------------------------------------------------

def journal(*blocks_of_records, version=1, table=b"1\r\n2\r\nACE\r\n120\r\n"):
    header = varint(5) + b"1.0.0" + struct.pack("<Q", 7) + varint(1000) + varint(len(table)) + table
    return (b"QVXJ\r\n\x1a\n" + struct.pack("<H", version) + block(header) +
            b"".join(block(records) for records in blocks_of_records))


def journal_seeds():
    # A tick, a key-down with the pointer moved and its own time, clock readings, a
    # sound reply, a size change, a game's check values, the session's end.
    first = (b"\x02" + varint(10) + b"\x01" + varint(5) + varint(12) + varint(256) + varint(32) +
             zigzag(0x390001) + zigzag(-3) + zigzag(40) + zigzag(-2) +
             b"\x03" + zigzag(1000) + b"\x03" + zigzag(-990) + b"\x04" + varint(1200))
    last = (b"\x05" + varint(0x01800180) + b"\x06" + zigzag(1) + zigzag(30) + zigzag(1) +
            zigzag(3) + zigzag(662) + varint(0xDEADBEEF) + b"\x07" + zigzag(0))
    whole = journal(first, last)
    save("journal", "two-blocks", whole)
    save("journal", "header-only", journal())
    save("journal", "cut-in-a-block", whole[:-5])
    save("journal", "version-2", journal(first, version=2))
    damaged = bytearray(whole)
    damaged[-3] ^= 0x10
    save("journal", "damaged-block", bytes(damaged))
    save("journal", "record-after-the-end", journal(first, last + b"\x02\x00"))
    # What a game sends while its session goes on: whole blocks, no session's end.
    save("board_intake", "sent-while-going-on", journal(first, last[:-2]))
    # Values the coding lets through and the reader refuses: a size no desktop makes,
    # as a size change and as a fetched WM_SIZE, and a fetch 2^31 ms after the last.
    save("journal", "size-16384-by-8192", journal(b"\x05" + varint(8192 << 16 | 16384) + b"\x07" + zigzag(0)))
    save("journal", "fetched-size", journal(b"\x01" + varint(1) + varint(0) + varint(5) + varint(0) + zigzag(-1)))
    save("journal", "time-step-2-31", journal(b"\x02" + varint(10) + b"\x02" + varint(1 << 31)))
    save("journal", "clock-back-2-31", journal(b"\x03" + zigzag(1000) + b"\x03" + zigzag(-(1 << 31))))
    with open(os.path.join(HERE, "..", "tests", "replay", "stored", "session.qvj"), "rb") as stored:
        save("journal", "stored-session", stored.read())


if __name__ == "__main__":
    bmp_seeds()
    wav_seeds()
    text_seeds()
    journal_seeds()
