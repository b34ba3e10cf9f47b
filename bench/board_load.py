#!/usr/bin/env python3
"""Load on the score board, on loopback: journals of real games (a minute of play, name
entry, the high-score screen; distinct seeds, cycled) submitted by concurrent clients to
one quorvax-board server with separate verifier processes. Prints submissions accepted
a second, journals and game-seconds verified per verifier CPU second, the median and
99th percentile from submit to verified, and the server's peak memory. Bounded in count
and in time; nothing lost or verified twice is checked from the store itself.

    python3 bench/board_load.py BUILD_FOLDER [--postgres] [--runs 2000] [--clients 20]
                                [--verifiers 2] [--seeds 40] [--pace N | --each-waits]

Unpaced, the 2,000 arrive far faster than any two verifiers can replay them, and the
time from submit to verified is the queue's length; --pace N spreads the arrivals to
N a second to measure it below saturation. --each-waits makes each client a player who
waits for the verdict on one run before sending the next: the arrivals then follow what
the verifiers manage, with at most one run a client in the queue.

Use a Release build folder; the machine may be shared, so read several runs.
"""

import argparse
import concurrent.futures
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "board"))
import board_fixture  # noqa: E402

KEYS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "headless_speed.keys")
TIME_BOUND = 900  # seconds for the whole run
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """CPU time of a process and of its waited-for children (the replays)."""
    with open(f"/proc/{pid}/stat") as file:
        fields = file.read().rsplit(")", 1)[1].split()
    return sum(int(fields[i]) for i in (11, 12, 13, 14)) / TICKS


def peak_memory_kb(pid):
    with open(f"/proc/{pid}/status") as file:
        for line in file:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--postgres", action="store_true")
    parser.add_argument("--runs", type=int, default=2000)
    parser.add_argument("--clients", type=int, default=20)
    parser.add_argument("--verifiers", type=int, default=2)
    parser.add_argument("--seeds", type=int, default=40)
    parser.add_argument("--pace", type=float, default=0,
                        help="submissions a second in all (default: as fast as the clients go)")
    parser.add_argument("--each-waits", action="store_true",
                        help="each client waits for its run's verdict before sending the next")
    options = parser.parse_args()
    if options.pace and options.each_waits:
        parser.error("--pace and --each-waits are two ways of arriving: choose one")
    build = os.path.abspath(options.build)
    driver, program = os.path.join(build, "quorvax-headless"), os.path.join(build, "quorvax-board")
    journals = [board_fixture.record(driver, build, seed, KEYS, 120000) for seed in range(options.seeds)]
    cluster, folder = None, None
    if options.postgres:
        cluster = board_fixture.Cluster()
        store = ["--postgres", cluster.new_database()]
    else:
        folder = tempfile.mkdtemp(prefix="quorvax_board_load_")
        store = ["--data", folder]
    board = board_fixture.Board(program, store, ["--rate", "0", "--verifiers", "0"])
    verifiers = [board_fixture.verifier(program, store) for _ in range(options.verifiers)]
    try:
        report(options, journals, board, verifiers, store)
    finally:
        for v in verifiers:
            v.terminate()
            v.wait()
        board.stop()
        if cluster:
            cluster.stop()
        if folder:
            shutil.rmtree(folder, ignore_errors=True)


def submit(board, journal):
    """(status, answer); a failed connection counts as status 0."""
    try:
        return board.submit(journal)
    except OSError as error:
        return 0, {"error": str(error)}


def await_verdict(board, status, answer, deadline):
    """Polls the run an accepted submission made until it is verified or rejected."""
    while status == 202 and time.time() < deadline:
        if board.get_json(f"/api/runs/{answer['id']}")[1]["state"] in ("verified", "rejected"):
            return
        time.sleep(0.05)


def report(options, journals, board, verifiers, store):
    start = time.time()

    def nth(i):
        if options.pace:
            time.sleep(max(0.0, start + i / options.pace - time.time()))
        status, answer = submit(board, journals[i % len(journals)])
        if options.each_waits:
            await_verdict(board, status, answer, start + TIME_BOUND)
        return status, answer

    with concurrent.futures.ThreadPoolExecutor(options.clients) as pool:
        answers = list(pool.map(nth, range(options.runs)))
    submitted = time.time() - start
    ids = [answer["id"] for status, answer in answers if status == 202]
    refused = [(status, answer) for status, answer in answers if status != 202]
    if refused:
        print(f"not accepted: {len(refused)}, the first: {refused[0]}")
    deadline = start + TIME_BOUND
    while time.time() < deadline:
        states = board_fixture.verifications(store)
        if all(states.get(i, ("",))[0] in ("verified", "rejected") for i in ids):
            break
        time.sleep(0.2)
    finished = time.time() - start
    verifier_cpu = sum(cpu_seconds(v.pid) for v in verifiers)
    runs = [board.get_json(f"/api/runs/{i}")[1] for i in ids]
    verified = [r for r in runs if r["state"] == "verified"]
    latencies = [(r["verified_ms"] - r["submitted_ms"]) / 1000 for r in verified]
    game_seconds = sum(r["duration_ms"] for r in verified) / 1000
    states = board_fixture.verifications(store)
    twice = [i for i, (_, count) in states.items() if count > 1]
    lost = [i for i in ids if states.get(i, ("", 0))[1] == 0]
    pace = f", paced at {options.pace:g}/s" if options.pace else ""
    pace = ", each waiting for its verdict before the next" if options.each_waits else pace
    print(f"store: {'PostgreSQL' if options.postgres else 'SQLite'}; {options.runs} submissions by "
          f"{options.clients} clients{pace}, {options.verifiers} verifier processes")
    print(f"accepted: {len(ids)} in {submitted:.1f} s = {len(ids) / submitted:.0f} submissions/s")
    print(f"verified: {len(verified)} in {finished:.1f} s; verifier CPU {verifier_cpu:.1f} s = "
          f"{len(verified) / verifier_cpu:.1f} journals and {game_seconds / verifier_cpu:.0f} "
          f"game-seconds per CPU second")
    if latencies:
        print(f"submit to verified: median {statistics.median(latencies):.2f} s, "
              f"p99 {percentile(latencies, 0.99):.2f} s")
    # Arriving faster than this, runs wait behind each other's replays.
    cores = os.cpu_count()
    print(f"the replays took {verifier_cpu:.1f} CPU seconds: at least {verifier_cpu / cores:.1f} s on "
          f"{cores} cores, at most {len(verified) / verifier_cpu * cores:.0f} verified a second")
    print(f"server peak memory: {peak_memory_kb(board.process.pid) / 1024:.1f} MB")
    print(f"lost: {len(lost)}, verified more than once: {len(twice)}, rejected: {len(runs) - len(verified)}")


if __name__ == "__main__":
    main()
