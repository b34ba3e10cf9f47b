#!/usr/bin/env python3
"""Peak memory and wall time of start-up with large and hostile asset files: each case
copies the game's files into a fresh folder, replaces one by a recipe, runs
quorvax-headless there until Escape on the menu, and reports the exit status, the peak
resident memory and the time (from /usr/bin/time; three runs, the median).
Usage: python3 bench/startup_memory.py BUILD_FOLDER"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz"))
from make_seeds import bmp, wav  # noqa: E402  (the fuzz seeds' recipes)

RUNS = 3

CASES = [
    ("the game's own files", None, None),
    ("WAV 4 KB at 1 Hz", "audio/fire.wav", lambda: wav(1, 1, 1, 8, bytes(4000))),
    ("WAV 20 KB at 1 Hz", "audio/fire.wav", lambda: wav(1, 1, 1, 8, bytes(20000))),
    ("WAV at 2 GHz", "audio/hit.wav", lambda: wav(1, 1, 2000000000, 8, bytes(200))),
    ("WAV declaring 4 GB of data", "audio/ufo.wav", lambda: wav(1, 1, 22050, 8, bytes(186), declared=0xFFFFFFF0)),
    ("WAV of 30 s at 192 kHz stereo (refused)", "audio/lose.wav", lambda: wav(1, 2, 192000, 16, bytes(30 * 192000 * 4))),
    ("WAV of 30 s at 96 kHz stereo", "audio/lose.wav", lambda: wav(1, 2, 96000, 16, bytes(30 * 96000 * 4))),
    ("BMP header alone declaring 2048x2048", "image/quorvax.bmp", lambda: bmp(2048, 2048, 24, pixels=b"")),
    ("RLE8 BMP declaring 4096x4096", "image/quorvax.bmp",
     lambda: bmp(4096, 4096, 8, pixels=b"\x00\x01", compression=1)),
    ("frame image 2048x2048, 24 bits", "image/blank.bmp", lambda: bmp(2048, 2048, 24, pixels=bytes(2048 * 2048 * 3))),
    ("sheet 256x256, 24 bits", "image/quorvax.bmp", lambda: bmp(256, 256, 24, pixels=bytes(256 * 256 * 3))),
]


def run_case(build, target, recipe):
    folder = tempfile.mkdtemp(prefix="quorvax_memory_")
    try:
        for sub in ("image", "audio"):
            shutil.copytree(os.path.join(build, sub), os.path.join(folder, sub))
        with open(os.path.join(folder, "keys.txt"), "w") as keys:
            keys.write("500 down 27\n")
        if target:
            with open(os.path.join(folder, target), "wb") as out:
                out.write(recipe())
        driver = os.path.join(os.path.abspath(build), "quorvax-headless")
        result = subprocess.run(["/usr/bin/time", "-f", "%M %e", driver, "--keys", "keys.txt", "--until", "20000"],
                                cwd=folder, capture_output=True, text=True)
        kb, seconds = result.stderr.strip().splitlines()[-1].split()
        return result.returncode, int(kb) / 1024, float(seconds)
    finally:
        shutil.rmtree(folder)


def main():
    build = sys.argv[1]
    print(f"{'case':40} status  peak MB  seconds")
    for name, target, recipe in CASES:
        runs = [run_case(build, target, recipe) for _ in range(RUNS)]
        status = runs[0][0]
        memory = statistics.median(r[1] for r in runs)
        seconds = statistics.median(r[2] for r in runs)
        print(f"{name:40} {status:6} {memory:8.1f} {seconds:8.2f}")


if __name__ == "__main__":
    main()
