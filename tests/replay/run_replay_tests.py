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
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import driver_tests  # noqa: E402
from journal_layout import (BLOCK_HEAD, MAGIC_AND_VERSION, block, blocks,  # noqa: E402
                            header_end, read_varint, varint, zigzag)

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

def with_header(journal, change):
    """The journal with its header block's payload changed by change (CRC made again)."""
    at = MAGIC_AND_VERSION
    payload = journal[at + BLOCK_HEAD:header_end(journal)]
    return journal[:at] + block(change(bytearray(payload))) + journal[header_end(journal):]


def flipped(journal, offset):
    damaged = bytearray(journal)
    damaged[offset] ^= 0x20
    return bytes(damaged)


# Numbers after a record's tag (a fetch's depend on its flags).
NUMBERS_AFTER_TAG = {2: 1, 3: 1, 4: 1, 5: 1, 6: 6, 7: 1}


def records(payload):
    """(start, end, tag) of every record of a block's payload."""
    found, at = [], 0
    while at < len(payload):
        start, tag = at, payload[at]
        at += 1
        if tag == 1:
            _, at = read_varint(payload, at)
            flags, at = read_varint(payload, at)
            count = 3 + bin(flags & 2).count("1") + bin(flags & 8).count("1") + 2 * (flags >> 2 & 1)
        else:
            count = NUMBERS_AFTER_TAG[tag]
        for _ in range(count):
            _, at = read_varint(payload, at)
        found.append((start, at, tag))
    return found


def with_record_changed(journal, tag, change, after_its_kind=False):
    """The journal with the first record of kind tag in its third block (that follows
    a record of its kind, if after_its_kind) with its first number replaced by
    change(that number), the block's CRC made again."""
    at, _ = blocks(journal)[2]
    payload = journal[at + BLOCK_HEAD:at + BLOCK_HEAD + struct.unpack_from("<I", journal, at)[0]]
    previous = None
    for start, end, found in records(payload):
        follows = previous == tag or not after_its_kind
        previous = found
        if found == tag and follows:
            first, _ = read_varint(payload, start + 1)
            new = bytes([tag]) + change(first) + payload[start + 1 + len(varint(first)):end]
            payload = payload[:start] + new + payload[end:]
            end_of_block = at + BLOCK_HEAD + struct.unpack_from("<I", journal, at)[0]
            return journal[:at] + block(payload) + journal[end_of_block:]
    raise Failure(f"no record of kind {tag} in the third block")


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


# Journals kept as they were recorded, with what their replay must give: the one that
# --make-stored writes, and older ones that must replay exactly for good (paused.qvj:
# paused.keys with --seed 23, a game paused, muted while paused and in play).
STORED_JOURNALS = [
    ("session.qvj", {"state.json": "state.json", "scores.dat": "scores.dat"}),
    ("paused.qvj", {"state.json": "paused.state.json", "scores.dat": "paused.scores.dat",
                    "sounds.log": "paused.sounds.log"}),
]


@test
def stored_journal_of_this_format_replays():
    for journal_name, expected in STORED_JOURNALS:
        with open(os.path.join(STORED, journal_name), "rb") as file:
            journal = file.read()
        replayed = replay(journal)
        check(replayed.status == 0, f"{journal_name}: status {replayed.status}: {replayed.stderr}")
        for output, stored_name in expected.items():
            with open(os.path.join(STORED, stored_name), "rb") as file:
                check(replayed.read(output) == file.read(),
                      f"{journal_name}: {output} differs from {stored_name}")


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
    # A journal is only written to a new file: one standing at the name is kept.
    with open(os.path.join(folder, "taken.qvj"), "wb") as file:
        file.write(b"keep")
    refused = run(folder, ["--seed", str(SEED), "--keys", KEYS, "--record", "taken.qvj"])
    check(refused.status == 2 and "taken.qvj: it exists already" in refused.stderr,
          f"recording over a file: status {refused.status}: {refused.stderr!r}")
    check(refused.read("taken.qvj") == b"keep", "recording over a file changed it")


@test
def hostile_journals_end_at_once_in_little_memory():
    with open(os.path.join(STORED, "session.qvj"), "rb") as file:
        stored = file.read()
    header = stored[:header_end(stored)]
    mb = 1 << 20
    # A size change of 16384 by 8192 and the session's end: 175 bytes that once made a
    # replay allocate half a gigabyte.
    huge_size = header + block(b"\x05" + varint(8192 << 16 | 16384) + b"\x07" + zigzag(0))
    # A fetched WM_SIZE goes to the window procedure as a sent one does.
    fetched_size = header + block(b"\x01" + varint(1) + varint(0) + varint(5) + varint(0) +
                                  zigzag(-1))
    cases = [
        ("300 MB of zeros", (b"", 300 * mb), 2, "given.qvj: not a Quorvax journal"),
        ("a journal's start then 300 MB of zeros", (header, 300 * mb), 2,
         "given.qvj: larger than 96 MB"),
        ("a size change of 16384 by 8192", (huge_size, 0), 2,
         "given.qvj: the journal is damaged at byte %d (a size of 16384 by 8192 is beyond "
         "the largest client area)" % (len(header) + BLOCK_HEAD)),
        ("a fetched WM_SIZE of 65535 by 65535", (fetched_size, 0), 2,
         "(a size of 65535 by 65535 is beyond the largest client area)"),
        ("a fetch 2^31 ms after the one before",
         (with_record_changed(stored, 2, lambda step: varint(step + (1 << 31))), 0), 2,
         "(a time step of 21474836"),
        # The moment is 2^31 ms ahead, which the wait and the clock once read two ways.
        ("a clock reading 2^31 ms before the one just before",
         (with_record_changed(stored, 3, lambda _: zigzag(-(1 << 31)), after_its_kind=True), 0), 5,
         "given.qvj differs from the journal"),
        ("a header declaring a program name of 2^60 bytes",
         (with_header(stored, lambda p: varint(1 << 60) + bytes(p[1:])), 0), 2,
         "given.qvj: the header is damaged"),
        ("a block declaring a megabyte in a short file",
         (header + struct.pack("<II", 1 << 20, 0) + b"\x02\x00", 0), 0,
         "given.qvj is cut off at 0 ms"),
        ("a damaged recorded score table",
         (with_header(stored, lambda p: bytes(p[:-len(TABLE)]) + b"-1" + b" " * (len(TABLE) - 2)), 0), 1,
         "given.qvj (the score table it recorded): line 1: the count -1 is negative"),
    ]
    for label, (start, zeros), status, message in cases:
        folder = new_folder()
        path = os.path.join(folder, "given.qvj")
        with open(path, "wb") as file:
            file.write(start)
            file.truncate(len(start) + zeros)  # sparse: the zeros take no disk
        began = time.monotonic()
        command = emulator + [driver_path, "--replay", "given.qvj"]
        with subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE) as driver:
            # A replay that hangs is killed, and fails on its status.
            killer = threading.Timer(60, driver.kill)
            killer.start()
            stderr = driver.stderr.read().decode(errors="replace")
            _, wait_status, usage = os.wait4(driver.pid, 0)
            killer.cancel()
            driver.returncode = os.waitstatus_to_exitcode(wait_status)
        seconds = time.monotonic() - began
        check(driver.returncode == status and message in stderr,
              f"{label}: status {driver.returncode}, wanted {status} and '{message}': {stderr!r}")
        # Under an emulator the figures would be the emulator's.
        if not emulator:
            check(usage.ru_maxrss < 150 * 1024, f"{label}: {usage.ru_maxrss // 1024} MB at the peak")
            check(seconds < 5, f"{label}: {seconds:.1f} s")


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
    # A game left to itself, then name entry waiting: a day of virtual time (far more
    # than a second of real time covers, however fast the driver runs), killed after a
    # second.
    killed = run(folder, ["--seed", str(SEED), "--keys", "start.keys", "--until", "86400000",
                          "--record", "killed.qvj"], kill_after=1.0)
    check(killed.status == -signal.SIGKILL, f"the session was not killed: {killed.status}")
    journal = killed.read("killed.qvj")
    replayed = replay(journal, extra=["--until", "86400000"])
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
