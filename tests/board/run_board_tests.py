#!/usr/bin/env python3
"""Score board tests: quorvax-board started on loopback with a store of its own (SQLite
in a temporary folder, or with --postgres a throw-away PostgreSQL cluster), journals
recorded by quorvax-headless submitted over HTTP.

    run_board_tests.py --driver BUILD/quorvax-headless --data BUILD [--postgres] [NAME ...]
    run_board_tests.py --list

quorvax-board is taken from beside the driver. Only the Python standard library is used.
"""

import http.client
import json
import os
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
import board_fixture  # noqa: E402
import driver_tests  # noqa: E402
from journal_layout import BLOCK_HEAD, MAGIC_AND_VERSION, blocks, header_end  # noqa: E402

SEED = 11
MAX_JOURNAL = 4 << 20
# A table of ten scores no short game beats.
FULL_TABLE = b"10\r\n" + b"1\r\nANN\r\n5000\r\n" * 10
# The recorded session's one game: game 1, 30 points, wave 1, as its check record codes
# them (zigzag numbers), and the frame its replay names.
CHECK_START = b"\x06\x02\x3c\x02"
RAISED_SCORE = 0x78  # 60 points, zigzag-coded

check = driver_tests.check
settings = {"driver": None, "data": None, "board": None, "cluster": None}
journals = {}
cleanups = []
tests = {}


def test(function):
    tests[function.__name__] = function
    return function


def new_store():
    """Arguments that give a new, empty store."""
    if settings["cluster"] is not None:
        return ["--postgres", settings["cluster"].new_database()]
    folder = tempfile.mkdtemp(prefix="quorvax_board_data_")
    cleanups.append(lambda: shutil.rmtree(folder, ignore_errors=True))
    return ["--data", folder]


# A driver built with AddressSanitizer reserves far more address space than any bound a
# real board would set on a replay.
UNBOUNDED = ["--memory-mb", "0"] if os.environ.get("QUORVAX_SANITIZED") else []


def start_board(store, extra=(), port=None):
    board = board_fixture.Board(settings["board"], store, ["--rate", "0"] + UNBOUNDED + list(extra), port)
    cleanups.append(board.stop)
    return board


def journal(seed=SEED):
    if seed not in journals:
        journals[seed] = board_fixture.record(settings["driver"], settings["data"], seed)
    return journals[seed]


# ---- Damaged copies of a journal ------------------------------------------------------

def with_crc_again(data, at):
    """data with the CRC of the block at `at` made to fit its payload again."""
    length = struct.unpack_from("<I", data, at)[0]
    fixed = bytearray(data)
    struct.pack_into("<I", fixed, at + 4, zlib.crc32(data[at + BLOCK_HEAD:at + BLOCK_HEAD + length]))
    return bytes(fixed)


def raised_score(data):
    """The journal with its game's score raised in the check record, block CRC fitted."""
    at = data.find(CHECK_START, header_end(data))
    check(at > 0 and data.find(CHECK_START, at + 1) < 0, "the check record is not found once")
    changed = bytearray(data)
    changed[at + 2] = RAISED_SCORE
    block_at = max(start for start, _ in blocks(data) if start < at)
    return with_crc_again(bytes(changed), block_at)


def other_program(data):
    program_at = MAGIC_AND_VERSION + BLOCK_HEAD + 1
    changed = bytearray(data)
    changed[program_at:program_at + 5] = b"9.9.9"
    return with_crc_again(bytes(changed), MAGIC_AND_VERSION)


def flipped(data):
    first, length = blocks(data)[0]
    changed = bytearray(data)
    changed[first + BLOCK_HEAD + length // 2] ^= 0x20
    return bytes(changed), first


# ---- Tests ----------------------------------------------------------------------------

@test
def a_real_session_is_verified_with_its_score_and_listed():
    board = start_board(new_store())
    status, queued = board.submit(journal())
    check(status == 202 and queued["state"] == "queued", f"submission: {status} {queued}")
    run = board.wait_done(queued["id"])
    check(run["state"] == "verified", f"run not verified: {run}")
    figures = (run["score"], run["wave"], run["name"], run["seed"])
    check(figures == (30, 1, "QV", str(SEED)), f"figures {figures}")
    check(run["duration_ms"] > 7000, f"duration {run['duration_ms']}")
    status, stored, _ = board.request("GET", f"/api/runs/{queued['id']}/journal")
    check(status == 200 and stored == journal(), "the stored journal differs from the submitted one")
    _, listed = board.get_json("/api/board?board=open&limit=5")
    check([(e["rank"], e["name"], e["score"]) for e in listed["entries"]] == [(1, "QV", 30)],
          f"open board {listed}")
    status, page, _ = board.request("GET", "/")
    check(status == 200 and b'<td class="name">QV</td><td>30</td><td>1</td>' in page,
          f"the page does not list the run: {page[:2000]!r}")
    check(f"/api/runs/{queued['id']}/journal".encode() in page, "the page links no journal")


@test
def a_raised_score_is_rejected_naming_game_and_frame():
    board = start_board(new_store())
    status, queued = board.submit(raised_score(journal()))
    check(status == 202, f"submission: {status} {queued}")
    run = board.wait_done(queued["id"])
    check(run["state"] == "rejected", f"run {run}")
    check(run["reason"].startswith("replay disagrees at the end of game 1, wave 1, frame 662")
          and "score 60 in the journal, 30 in the replay" in run["reason"], f"reason {run['reason']!r}")
    _, listed = board.get_json("/api/board?board=open")
    check(listed["entries"] == [], f"a rejected run is on the board: {listed}")


@test
def damaged_and_foreign_journals_are_refused_with_the_reason():
    board = start_board(new_store())
    good = journal()
    damaged, first_block = flipped(good)
    cases = [
        ("cut", good[:-5], "bad journal: cut off at byte"),
        ("bit-flipped", damaged, f"bad journal: damaged at byte {first_block} (checksum)"),
        ("another format", good[:8] + struct.pack("<H", 2) + good[10:],
         "bad journal: format version 2, but this board reads version 1"),
        ("another program", other_program(good), 'unknown program version "9.9.9"'),
        ("not a journal", b"2\r\n1\r\nANN\r\n500\r\n", "bad journal: not a Quorvax journal"),
    ]
    for label, data, reason in cases:
        status, answer = board.submit(data)
        check(status == 400 and answer["state"] == "rejected" and answer["reason"].startswith(reason),
              f"{label}: {status} {answer}")
    # Too large: refused on its Content-Length, before any of the body is sent.
    connection = http.client.HTTPConnection("127.0.0.1", board.port, timeout=10)
    connection.putrequest("POST", "/api/runs")
    connection.putheader("Content-Type", "application/octet-stream")
    connection.putheader("Content-Length", str(MAX_JOURNAL + 1))
    connection.endheaders()
    response = connection.getresponse()
    status, answer = response.status, json.loads(response.read())
    connection.close()
    check(status == 413 and answer["reason"].startswith("limit exceeded"), f"an oversized journal: {status} {answer}")
    # A journal sent as a form would be cut at a form's size; it is refused by its type.
    status, body, _ = board.request("POST", "/api/runs", good, "application/x-www-form-urlencoded")
    check(status == 415 and b"application/octet-stream" in body, f"a journal sent as a form: {status} {body}")
    runs = board_fixture.verifications(board_store(board))
    check(runs == {}, f"refused journals were stored: {runs}")


@test
def a_daily_run_with_another_seed_stays_off_the_daily_board():
    board = start_board(new_store())
    _, challenge = board.get_json("/api/challenge")
    _, daily = board.submit(journal(challenge["seed"]))
    _, other = board.submit(journal(SEED))
    for queued in (daily, other):
        check(board.wait_done(queued["id"])["state"] == "verified", f"run {queued} not verified")
    _, listed = board.get_json("/api/board?board=daily")
    check(listed["seed"] == challenge["seed"], f"daily board of another seed: {listed}")
    check([e["id"] for e in listed["entries"]] == [daily["id"]], f"daily board {listed}")
    _, listed = board.get_json("/api/board?board=open")
    check(sorted(e["id"] for e in listed["entries"]) == sorted([daily["id"], other["id"]]),
          f"open board {listed}")
    for query in ("board=weekly", "limit=0", "limit=1000", "limit=x"):
        status, _ = board.get_json("/api/board?" + query)
        check(status == 400, f"{query}: status {status}")


@test
def submissions_past_the_rate_limit_answer_429():
    board = start_board(new_store(), ["--rate", "3", "--verifiers", "0"])
    statuses = [board.submit(journal())[0] for _ in range(4)]
    check(statuses == [202, 202, 202, 429], f"statuses {statuses}")


def slow_game():
    """A game folder whose driver dawdles 5 s before replaying."""
    slow = tempfile.mkdtemp(prefix="quorvax_board_slow_")
    cleanups.append(lambda: shutil.rmtree(slow, ignore_errors=True))
    for name in ("image", "audio"):
        os.symlink(os.path.join(settings["data"], name), os.path.join(slow, name))
    script = os.path.join(slow, "quorvax-headless")
    with open(script, "w") as file:
        file.write(f"#!/bin/sh\nsleep 5\nexec {settings['driver']} \"$@\"\n")
    os.chmod(script, stat.S_IRWXU)
    return slow


@test
def a_replay_past_its_time_bound_is_killed_and_rejected():
    board = start_board(new_store(), ["--game", slow_game(), "--wall-seconds", "1"])
    started = time.time()
    run = board.wait_done(board.submit(journal())[1]["id"])
    check(run["state"] == "rejected" and run["reason"].startswith("limit exceeded"), f"run {run}")
    check(time.time() - started < 4, f"the replay was not killed at its bound: {time.time() - started:.1f} s")


@test
def a_server_killed_during_verification_loses_nothing():
    store = new_store()
    # The dawdling driver makes sure that the kill lands mid-verification.
    board = start_board(store, ["--game", slow_game(), "--wall-seconds", "2"])
    _, queued = board.submit(journal())
    deadline = time.time() + 10
    while board_fixture.verifications(store).get(queued["id"], ("", 0))[0] != "verifying":
        check(time.time() < deadline, "the run was never taken for verification")
        time.sleep(0.02)
    board.kill()
    restarted = start_board(store, port=board.port)
    run = restarted.wait_done(queued["id"])
    check(run["state"] == "verified" and run["score"] == 30, f"run after restart {run}")
    check(board_fixture.verifications(store) == {queued["id"]: ("verified", 1)},
          f"verifications {board_fixture.verifications(store)}")


@test
def two_verifier_processes_verify_each_run_exactly_once():
    store = new_store()
    board = start_board(store, ["--verifiers", "0"])
    helpers = [board_fixture.verifier(settings["board"], store, UNBOUNDED) for _ in range(2)]
    cleanups.extend(lambda h=h: (h.terminate(), h.wait()) for h in helpers)
    ids = [board.submit(journal(seed))[1]["id"] for seed in range(20) for _ in range(2)]
    for run_id in ids:
        check(board.wait_done(run_id)["state"] == "verified", f"run {run_id} not verified")
    counted = board_fixture.verifications(store)
    check(sorted(counted) == sorted(ids) and all(v == ("verified", 1) for v in counted.values()),
          f"verifications {counted}")


# ---- The game sending its sessions ----------------------------------------------------

def game_folder(table=board_fixture.TABLE):
    """A folder to play in: the game's data and a score table."""
    folder = tempfile.mkdtemp(prefix="quorvax_board_game_")
    cleanups.append(lambda: shutil.rmtree(folder, ignore_errors=True))
    for name in ("image", "audio"):
        os.symlink(os.path.join(settings["data"], name), os.path.join(folder, name))
    with open(os.path.join(folder, "quorvax_score.dat"), "wb") as file:
        file.write(table)
    return folder


def play(folder, journal_name, board_url=None, keys=board_fixture.SESSION_KEYS, until=30000):
    """A recorded session in folder (the key script's, or an idle one without keys)."""
    command = [settings["driver"], "--seed", str(SEED), "--until", str(until), "--record", journal_name]
    if keys:
        command += ["--keys", keys]
    if board_url:
        command += ["--board", board_url]
    result = subprocess.run(command, cwd=folder, capture_output=True, text=True, timeout=60)
    check(result.returncode in (0, 3), f"the session failed: {result.returncode} {result.stderr}")
    return result


def queued_files(folder):
    queue = os.path.join(folder, "unsent")
    return sorted(os.listdir(queue)) if os.path.isdir(queue) else []


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as file:
        return file.read()


def only_run(board):
    """The one run on the open board, once verified or rejected."""
    _, listed = board.get_json("/api/board?board=open")
    _, run = board.get_json("/api/runs/1")
    check(run is not None and run.get("id") == 1, f"the board holds no run: {run}")
    _, second = board.get_json("/api/runs/2")
    check(second is None or "id" not in second, f"the board holds a second run: {second}")
    return board.wait_done(1)


@test
def a_game_that_entered_the_table_is_sent_and_verified():
    board = start_board(new_store())
    folder = game_folder()
    result = play(folder, "s.qvj", board.base)
    check(f"s.qvj sent to {board.base}" in result.stderr, f"no sending said: {result.stderr}")
    check(queued_files(folder) == [], f"the sent session is still queued: {queued_files(folder)}")
    run = only_run(board)
    check(run["state"] == "verified" and (run["score"], run["wave"], run["name"]) == (30, 1, "QV"),
          f"the sent session: {run}")
    # Sent after name entry, while the session went on to the high-score screen.
    status, stored, _ = board.request("GET", "/api/runs/1/journal")
    whole = read(folder, "s.qvj")
    check(status == 200 and len(stored) < len(whole) and whole.startswith(stored),
          f"the board holds {len(stored)} bytes, not the start of the {len(whole)}-byte session")


@test
def a_session_the_board_missed_is_sent_at_the_next_start():
    port = board_fixture.free_port()
    folder = game_folder()
    result = play(folder, "s.qvj", f"http://127.0.0.1:{port}")
    check("not sent" in result.stderr and "sent again at the next start" in result.stderr,
          f"the failure is not said: {result.stderr}")
    check(queued_files(folder) == ["s.qvj"], f"queue {queued_files(folder)}")
    check(read(folder, "s.qvj").startswith(read(folder, "unsent/s.qvj")), "the queued journal is not the session's")
    board = start_board(new_store(), port=port)
    # The next start plays no game: it only sends what is queued.
    result = play(folder, "t.qvj", board.base, keys=None, until=1000)
    check("s.qvj sent to" in result.stderr and queued_files(folder) == [],
          f"the queued session was not sent: {result.stderr} {queued_files(folder)}")
    run = only_run(board)
    check(run["state"] == "verified" and run["score"] == 30, f"the queued session: {run}")


@test
def a_session_sent_after_each_game_is_listed_once_with_its_best_game():
    board = start_board(new_store())
    folder = game_folder()
    play(folder, "s.qvj", board.base, keys=os.path.join(HERE, "two_games.keys"))
    first, second = board.wait_done(1), board.wait_done(2)
    check(first["state"] == second["state"] == "verified" and (first["score"], second["score"]) == (30, 40),
          f"the two sendings: {first} {second}")
    # The second holds the first's game too: the board lists the session once.
    _, listed = board.get_json("/api/board?board=open")
    check([(e["id"], e["score"]) for e in listed["entries"]] == [(2, 40)], f"open board {listed}")
    # A journal that only shares the session's header continues nothing.
    _, other = board.submit(journal())
    check(board.wait_done(other["id"])["state"] == "verified", "the whole session was not verified")
    _, listed = board.get_json("/api/board?board=open")
    check(sorted(e["id"] for e in listed["entries"]) == [2, other["id"]], f"open board {listed}")


@test
def nothing_is_sent_without_a_board_or_a_table_entry():
    board = start_board(new_store())
    cases = [
        ("no board set", board_fixture.TABLE, None),
        ("no game in the table", FULL_TABLE, board.base),
    ]
    for label, table, url in cases:
        folder = game_folder(table)
        result = play(folder, "s.qvj", url)
        check("board:" not in result.stderr and queued_files(folder) == [],
              f"{label}: {result.stderr} {queued_files(folder)}")
    _, run = board.get_json("/api/runs/1")
    check(run is None or "id" not in run, f"the board was sent a run: {run}")


@test
def a_journal_cut_at_a_block_inside_a_game_ranks_no_game():
    board = start_board(new_store())
    good = journal()
    check_at = good.find(CHECK_START, header_end(good))
    cut_at = max(start for start, _ in blocks(good) if start < check_at)
    status, queued = board.submit(good[:cut_at])
    if status == 202:
        queued = board.wait_done(queued["id"])
    check(queued["state"] == "rejected" and queued["reason"] == "no game was played in the session",
          f"a journal of an unfinished game: {status} {queued}")


def board_store(board):
    return board.process.args[3:5]


def start(driver, data, options):
    settings["driver"], settings["data"] = driver, data
    settings["board"] = os.path.join(os.path.dirname(driver), "quorvax-board")
    if options.postgres:
        settings["cluster"] = board_fixture.Cluster()
    return None


def after_each():
    while cleanups:
        cleanups.pop()()


if __name__ == "__main__":
    try:
        status = driver_tests.main(__doc__, tests, start,
                                   [("--postgres", "keep the board in a throw-away PostgreSQL cluster")],
                                   after_each)
    finally:
        if settings["cluster"] is not None:
            settings["cluster"].stop()
    sys.exit(status)
