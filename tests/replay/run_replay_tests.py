#!/usr/bin/env python3
"""Journal tests: sessions of quorvax-headless recorded with --record and run again with
--replay, and journals that must be refused.

    run_replay_tests.py --driver BUILD/quorvax-headless --data BUILD [NAME ...]
    run_replay_tests.py --list
    run_replay_tests.py --driver BUILD/quorvax-headless --data BUILD --make-stored

Each test runs in fresh temporary folders holding links to the build's image/ and
audio/. --make-stored records session.keys again into stored/ (the journal, and the
state and score table its replay must give): do it when the format version changes,
and only then. Only the Python standard library is used.
"""

import os
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import driver_tests  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
KEYS = os.path.join(HERE, "session.keys")
STORED = os.path.join(HERE, "stored")
SCORE_FILE = "quorvax_score.dat"
# The score table the recorded sessions begin with: the session's game enters it.
TABLE = b"2\r\n1\r\nANN\r\n500\r\n1\r\nBOB\r\n20\r\n"
SEED = 11
# The session in session.keys ends by itself before this.
UNTIL = 30000
# Pictures every 50 ms (five logical frames) over the whole session, and at every
# logical frame (10 ms) through the first second of play, when the cannon moves and
# fires.
SHOT_TIMES = range(0, 7300, 50)
FRAME_SHOT_TIMES = sorted(set(SHOT_TIMES) | set(range(1600, 2600, 10)))

MAGIC_AND_VERSION = 10  # magic number and format version before the header block
BLOCK_HEAD = 8

driver_path = None
data_folder = None
emulator = []  # the command that runs the driver (Wine for a Windows build)
tests = {}
folders = []


Failure = driver_tests.Failure
check = driver_tests.check


def test(function):
    tests[function.__name__] = function
    return function


class Run:
    def __init__(self, folder, status, stderr):
        self.folder = folder
        self.status = status
        self.stderr = stderr

    def read(self, name):
        path = os.path.join(self.folder, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as file:
            return file.read()


def new_folder(table=TABLE):
    folder = tempfile.mkdtemp(prefix="quorvax_replay_")
    folders.append(folder)
    for name in ("image", "audio"):
        os.symlink(os.path.join(data_folder, name), os.path.join(folder, name))
    if table is not None:
        with open(os.path.join(folder, SCORE_FILE), "wb") as file:
            file.write(table)
    return folder


def run(folder, args, kill_after=None):
    command = emulator + [driver_path] + list(args)
    with subprocess.Popen(command, cwd=folder, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE) as driver:
        if kill_after is not None:
            time.sleep(kill_after)
            driver.send_signal(signal.SIGKILL)
        try:
            _, stderr = driver.communicate(timeout=300)
        except subprocess.TimeoutExpired:
            driver.kill()
            raise Failure(f"the driver ran for more than 300 s of real time: {command}")
    return Run(folder, driver.returncode, stderr.decode(errors="replace"))


def outputs(shots=()):
    args = ["--state", "state.json", "--sound-log", "sounds.log", "--scores", "scores.dat"]
    for ms in shots:
        args += ["--shot", f"{ms}:shot{ms}.png"]
    return args


def record(shots=()):
    """Records session.keys; returns the run and the journal's bytes."""
    folder = new_folder()
    recorded = run(folder, ["--seed", str(SEED), "--keys", KEYS, "--until", str(UNTIL),
                            "--record", "session.qvj"] + outputs(shots))
    check(recorded.status == 0, f"recording: status {recorded.status}: {recorded.stderr}")
    return recorded, recorded.read("session.qvj")


def replay(journal, table=TABLE, shots=(), extra=()):
    folder = new_folder(table)
    with open(os.path.join(folder, "given.qvj"), "wb") as file:
        file.write(journal)
    return run(folder, ["--replay", "given.qvj"] + outputs(shots) + list(extra))


def same_outputs(a, b, names, what):
    for name in names:
        check(a.read(name) is not None, f"{what}: no {name}")
        check(a.read(name) == b.read(name), f"{what}: {name} differs")


# ---- The journal's layout, to make damaged copies ------------------------------------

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


def block(payload):
    return struct.pack("<II", len(payload), zlib.crc32(payload)) + payload


def with_header(journal, change):
    """The journal with its header block's payload changed by change (CRC made again)."""
    at = MAGIC_AND_VERSION
    payload = journal[at + BLOCK_HEAD:header_end(journal)]
    return journal[:at] + block(change(bytearray(payload))) + journal[header_end(journal):]


def flipped(journal, offset):
    damaged = bytearray(journal)
    damaged[offset] ^= 0x20
    return bytes(damaged)


def new_seed(payload):
    program_length = payload[0]
    struct.pack_into("<Q", payload, 1 + program_length, SEED + 1)
    return bytes(payload)


# ---- Tests --------------------------------------------------------------------------

@test
def replay_gives_the_same_state_sounds_pictures_and_table():
    recorded, journal = record(FRAME_SHOT_TIMES)
    replayed = replay(journal, shots=FRAME_SHOT_TIMES)
    check(replayed.status == 0, f"replay: status {replayed.status}: {replayed.stderr}")
    names = ["state.json", "sounds.log", "scores.dat"] + [f"shot{ms}.png" for ms in FRAME_SHOT_TIMES]
    same_outputs(recorded, replayed, names, "replay")
    check(b"QV" in replayed.read("scores.dat"), "the game of the session is not in the table")
    check(replayed.read(SCORE_FILE) == TABLE, "the replay wrote to the score file")
    # The table comes from the journal, whatever the replaying folder holds.
    elsewhere = replay(journal, table=None)
    check(elsewhere.status == 0, f"replay without a score file: {elsewhere.stderr}")
    same_outputs(recorded, elsewhere, ["state.json", "scores.dat"], "replay without a score file")
    check(elsewhere.read(SCORE_FILE) is None, "the replay made a score file")


@test
def stored_journal_of_this_format_replays():
    with open(os.path.join(STORED, "session.qvj"), "rb") as file:
        journal = file.read()
    replayed = replay(journal)
    check(replayed.status == 0, f"status {replayed.status}: {replayed.stderr}")
    for name in ("state.json", "scores.dat"):
        with open(os.path.join(STORED, name), "rb") as file:
            check(replayed.read(name) == file.read(), f"{name} differs from the stored one")


@test
def bad_journals_are_refused_with_status_2_and_nothing_written():
    _, good = record()
    first_block, first_length = blocks(good)[0]
    # Without its last block, which holds the session's end, for blocks added after.
    open_ended = good[:blocks(good)[-1][0]]
    cases = [
        ("an empty file", b"", "not a Quorvax journal"),
        ("a text file", b"2\r\n1\r\nANN\r\n", "not a Quorvax journal"),
        ("a cut header", good[:header_end(good) - 3], "the header is cut off"),
        ("another version", good[:8] + struct.pack("<H", 2) + good[10:],
         "format version 2, but this program reads version 1"),
        ("a damaged header", flipped(good, header_end(good) - 1), "the header is damaged"),
        ("a damaged block", flipped(good, first_block + BLOCK_HEAD + first_length // 2),
         f"the journal is damaged at byte {first_block} (checksum)"),
        ("an absurd block length", good[:first_block] + b"\xff\xff\xff\x7f" + good[first_block + 4:],
         f"the journal is damaged at byte {first_block}"),
        ("an unknown record", open_ended + block(b"\x7f"), "(unknown record)"),
        ("a record after the end", good + block(b"\x02\x00"), "(records after the end)"),
        ("an endless number", open_ended + block(b"\x03" + b"\xff" * 11),
         "(a number is too long)"),
        ("a record cut inside its block", open_ended + block(b"\x01\x05"),
         "(a record is cut off)"),
    ]
    for label, journal, problem in cases:
        replayed = replay(journal)
        check(replayed.status == 2, f"{label}: status {replayed.status}: {replayed.stderr}")
        check("given.qvj: " in replayed.stderr and problem in replayed.stderr,
              f"{label}: the message does not name the file and '{problem}': {replayed.stderr!r}")
        written = [name for name in ("state.json", "sounds.log", "scores.dat")
                   if replayed.read(name) is not None]
        check(not written, f"{label}: {written} written")
        check(replayed.read(SCORE_FILE) == TABLE, f"{label}: the score file changed")
    folder = new_folder()
    for label, name in (("a missing file", "missing.qvj"), ("a folder", ".")):
        refused = run(folder, ["--replay", name])
        check(refused.status == 2 and f"{name}: cannot " in refused.stderr,
              f"{label}: status {refused.status}: {refused.stderr!r}")


@test
def a_replay_that_disagrees_stops_with_status_5_naming_game_and_frame():
    _, journal = record()
    replayed = replay(with_header(journal, new_seed))
    check(replayed.status == 5, f"status {replayed.status}: {replayed.stderr}")
    check("differs from the journal at the end of game 1, wave 1, frame " in replayed.stderr,
          f"the message names no game and frame: {replayed.stderr!r}")
    check(replayed.read(SCORE_FILE) == TABLE, "the score file changed")


@test
def a_cut_journal_replays_up_to_where_it_stops():
    recorded, journal = record(SHOT_TIMES)
    last_block, _ = blocks(journal)[-1]
    cut = journal[:last_block + BLOCK_HEAD + 3]
    replayed = replay(cut, shots=SHOT_TIMES)
    check(replayed.status == 0, f"status {replayed.status}: {replayed.stderr}")
    check("given.qvj is cut off at " in replayed.stderr, f"no word of the cut: {replayed.stderr!r}")
    shown = [ms for ms in SHOT_TIMES if replayed.read(f"shot{ms}.png") is not None]
    check(len(shown) > len(SHOT_TIMES) // 2, f"pictures only up to {shown[-1:]}")
    same_outputs(recorded, replayed, [f"shot{ms}.png" for ms in shown], "cut replay")


@test
def a_killed_session_leaves_a_journal_that_replays():
    folder = new_folder()
    with open(os.path.join(folder, "start.keys"), "w") as file:
        file.write("100 down 13\n120 up 13\n")
    # A game left to itself, then name entry waiting: an hour of virtual time, killed
    # after a second.
    killed = run(folder, ["--seed", str(SEED), "--keys", "start.keys", "--until", "3600000",
                          "--record", "killed.qvj"], kill_after=1.0)
    check(killed.status == -signal.SIGKILL, f"the session was not killed: {killed.status}")
    journal = killed.read("killed.qvj")
    replayed = replay(journal, extra=["--until", "3600000"])
    check(replayed.status == 0, f"status {replayed.status}: {replayed.stderr}")
    check("given.qvj is cut off at " in replayed.stderr, f"no word of the cut: {replayed.stderr!r}")


def make_stored():
    recorded, journal = record()
    for name, content in (("session.qvj", journal), ("state.json", recorded.read("state.json")),
                          ("scores.dat", recorded.read("scores.dat"))):
        with open(os.path.join(STORED, name), "wb") as file:
            file.write(content)
    remove_folders()
    print(f"stored journal written to {STORED}")
    return 0


def start(driver, data, options):
    global driver_path, data_folder, emulator
    driver_path, data_folder = driver, data
    emulator = shlex.split(options.emulator)
    return make_stored() if options.make_stored else None


def remove_folders():
    while folders:
        shutil.rmtree(folders.pop(), ignore_errors=True)


if __name__ == "__main__":
    sys.exit(driver_tests.main(
        __doc__, tests, start,
        [("--make-stored", "record the stored journal of this format version again")],
        remove_folders))
