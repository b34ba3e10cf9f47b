"""The journal's byte layout, for tests and seed corpora that build journals or damage
copies of real ones: blocks (length, CRC-32, payload) after the magic number and
format version, and the variable-length numbers records are made of."""
import struct
import zlib

MAGIC_AND_VERSION = 10  # magic number and format version before the header block
BLOCK_HEAD = 8          # a block's payload length and CRC-32


def varint(n):
    out = b""
    while n >= 0x80:
        out += bytes([n & 0x7F | 0x80])
        n >>= 7
    return out + bytes([n])


def zigzag(n):
    return varint(((n << 1) ^ (n >> 31)) & 0xFFFFFFFF)


def read_varint(data, at):
    """(value, offset after it) of the number at data[at]."""
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def block(payload):
    return struct.pack("<II", len(payload), zlib.crc32(payload)) + payload


def header_end(journal):
    length = struct.unpack_from("<I", journal, MAGIC_AND_VERSION)[0]
    return MAGIC_AND_VERSION + BLOCK_HEAD + length


def blocks(journal):
    """(offset, payload length) of every block after the header."""
    found, at = [], header_end(journal)
    while at + BLOCK_HEAD <= len(journal):
        length = struct.unpack_from("<I", journal, at)[0]
        found.append((at, length))
        at += BLOCK_HEAD + length
    return found
