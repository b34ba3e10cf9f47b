#!/usr/bin/env python3
"""Key-to-screen latency of the desktop game: presses Space (XTest) in a game in
progress and reads the window back (XGetImage) until the cannon's shot shows above the
cannon; prints each press's time from the key event to the first read showing the
shot, and their median. Run inside the X server, with the game in play.
Usage: key_latency.py WINDOW-ID [PRESSES]"""
import ctypes
import statistics
import sys
import time

SCALE = 2             # a 384 by 384 window shows the 192 by 192 frame doubled
CANNON_ROW = 184      # the cannon's top row in the frame
XK_SPACE = 0x20
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
TIMEOUT_S = 0.5
PAUSE_S = 1.2         # a shot leaves the playfield within a second


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


def grab(display, window, x, y, w, h):
    """The rectangle's pixels as bytes, one 32-bit value a pixel."""
    image = x11.XGetImage(display, window, x, y, w, h, ALL_PLANES, Z_PIXMAP)
    if not image:
        sys.exit("cannot read the window")
    data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * h)
    x11.XFree(image.contents.data)
    x11.XFree(image)
    return data


def cannon_left(display, window):
    """The screen x of the cannon's leftmost white pixel on its top rows."""
    band = grab(display, window, 0, CANNON_ROW * SCALE, 192 * SCALE, 8 * SCALE)
    width = 192 * SCALE
    columns = [i % width for i in range(len(band) // 4)
               if band[4 * i:4 * i + 3] == b"\xff\xff\xff"]
    if not columns:
        sys.exit("no cannon on screen: is a game in play?")
    return min(columns)


def press(display, window, keycode, area):
    """Seconds from the key event to the first read that differs, or None."""
    before = grab(display, window, *area)
    time.sleep(0.005)
    if grab(display, window, *area) != before:
        return None  # something else is moving there: not a fair measurement
    start = time.perf_counter()
    xtst.XTestFakeKeyEvent(display, keycode, 1, 0)
    x11.XFlush(display)
    seen = None
    while time.perf_counter() - start < TIMEOUT_S:
        if grab(display, window, *area) != before:
            seen = time.perf_counter() - start
            break
    xtst.XTestFakeKeyEvent(display, keycode, 0, 0)
    x11.XFlush(display)
    return seen


def main():
    window = int(sys.argv[1], 0)
    presses = int(sys.argv[2]) if len(sys.argv) > 2 else 25
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    keycode = x11.XKeysymToKeycode(display, XK_SPACE)
    left = cannon_left(display, window)
    # The shot starts 8 pixels above the cannon, 8 right of its left edge.
    area = (left, (CANNON_ROW - 16) * SCALE, 16 * SCALE, 16 * SCALE)
    times = []
    for n in range(1, presses + 1):
        seen = press(display, window, keycode, area)
        print(f"press {n}: " + (f"{seen * 1000:.2f} ms" if seen is not None else "not measured"))
        if seen is not None:
            times.append(seen * 1000)
        time.sleep(PAUSE_S)
    if not times:
        sys.exit("no press was measured")
    print(f"median key-to-screen latency: {statistics.median(times):.2f} ms over {len(times)} presses")


main()
