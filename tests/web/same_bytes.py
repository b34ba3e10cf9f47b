#!/usr/bin/env python3
"""The driver built to WebAssembly computes the same bytes as the native one: the same
scripted sessions give identical state, sound log, score table, journal and pictures,
and each build replays the other's journal to the same outputs.

    same_bytes.py --native BUILD/quorvax-headless --wasm WASM-BUILD/quorvax-headless.js
                  --data BUILD [NAME ...]
    same_bytes.py --list

Only the Python standard library is used.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
SCORE_FILE = "quorvax_score.dat"
TABLE = b"2\r\n1\r\nANN\r\n500\r\n1\r\nBOB\r\n20\r\n"
# node's fetch is not needed and its warning would be noise on stderr.
NODE = ["node", "--no-experimental-fetch"]

# name: (key script, seed, end of the run in ms, picture times in ms)
SESSIONS = {
    "short_session": (os.path.join(ROOT, "tests", "replay", "session.keys"), 11, 30000,
                      range(0, 7300, 250)),
    "whole_game": (os.path.join(ROOT, "bench", "headless_speed.keys"), 5, 120000,
                   range(0, 50000, 5000)),
}
OUTPUTS = ["state.json", "sounds.log", SCORE_FILE]


class Failure(Exception):
    pass


def run(command, folder):
    done = subprocess.run(command, cwd=folder, capture_output=True, timeout=600)
    if done.returncode != 0:
        raise Failure(f"{' '.join(command)}: status {done.returncode}: "
                      f"{done.stderr.decode(errors='replace')}")


def new_folder(data, parent):
    folder = tempfile.mkdtemp(dir=parent)
    for name in ("image", "audio"):
        os.symlink(os.path.join(data, name), os.path.join(folder, name))
    with open(os.path.join(folder, SCORE_FILE), "wb") as file:
        file.write(TABLE)
    return folder


def read(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        raise Failure(f"no {name} in {folder}")
    with open(path, "rb") as file:
        return file.read()


def compare(a, b, names, what):
    for name in names:
        if read(a, name) != read(b, name):
            raise Failure(f"{what}: {name} differs")


def check_session(builds, data, parent, keys, seed, until, shots):
    pictures = [f"shot{ms}.png" for ms in shots]
    outputs = ["--state", "state.json", "--sound-log", "sounds.log", "--scores", SCORE_FILE]
    for ms in shots:
        outputs += ["--shot", f"{ms}:shot{ms}.png"]
    recorded = {}
    for name, command in builds.items():
        folder = new_folder(data, parent)
        run(command + ["--seed", str(seed), "--keys", keys, "--until", str(until),
                       "--record", "session.qvj"] + outputs, folder)
        recorded[name] = folder
    compare(recorded["native"], recorded["wasm"], OUTPUTS + ["session.qvj"] + pictures, "recording")
    for name, command in builds.items():
        other = "wasm" if name == "native" else "native"
        folder = new_folder(data, parent)
        shutil.copy(os.path.join(recorded[other], "session.qvj"), os.path.join(folder, "given.qvj"))
        run(command + ["--replay", "given.qvj"] + outputs, folder)
        compare(recorded[other], folder, OUTPUTS + pictures, f"{name} replaying the {other} journal")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--native", help="the native quorvax-headless")
    parser.add_argument("--wasm", help="quorvax-headless.js of the WebAssembly build")
    parser.add_argument("--data", help="folder holding image/ and audio/")
    parser.add_argument("--list", action="store_true", help="print the test names")
    parser.add_argument("names", nargs="*", help="sessions to check (default: all)")
    options = parser.parse_args()
    if options.list:
        print("\n".join(SESSIONS))
        return 0
    if not (options.native and options.wasm and options.data):
        parser.error("--native, --wasm and --data are needed to run tests")
    builds = {"native": [os.path.abspath(options.native)],
              "wasm": NODE + [os.path.abspath(options.wasm)]}
    failed = 0
    for name in options.names or list(SESSIONS):
        parent = tempfile.mkdtemp(prefix="quorvax_web_")
        try:
            check_session(builds, os.path.abspath(options.data), parent, *SESSIONS[name])
            print(f"PASS {name}")
        except (Failure, subprocess.TimeoutExpired) as failure:
            failed += 1
            print(f"FAIL {name}: {failure}")
        finally:
            shutil.rmtree(parent, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
