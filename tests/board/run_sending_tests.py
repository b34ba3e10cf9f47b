#!/usr/bin/env python3
"""The game's sending to a score board, through each desktop's own transport (libcurl
on Linux, WinHTTP in the Windows build under Wine): quorvax-headless plays a session
with --board naming a stand-in board on loopback, which records each request and gives
the answer the test chose. What the board does with a journal is the board's tests'
business; here it is what arrives and what the game keeps.

    run_sending_tests.py --driver BUILD/quorvax-headless --data BUILD [--emulator CMD] [NAME ...]
    run_sending_tests.py --list

Only the Python standard library is used.
"""

import http.server
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
import board_fixture  # noqa: E402
import driver_tests  # noqa: E402

SEED = 11
check = driver_tests.check
settings = {"driver": None, "data": None, "emulator": []}
cleanups = []
tests = {}


def test(function):
    tests[function.__name__] = function
    return function


class StandIn:
    """A board on a free loopback port that answers every request with status and keeps
    (path, content type, body) of each."""

    def __init__(self, status):
        received = self.received = []

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                received.append((self.path, self.headers.get("Content-Type"), body))
                answer = b'{"id": 1, "state": "queued"}' if status == 202 else b'{"error": "stand-in"}'
                self.send_response(status)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(answer)))
                self.end_headers()
                self.wfile.write(answer)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        cleanups.append(self.stop)

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def game_folder():
    """A folder to play in: the game's data and a score table the session enters."""
    folder = tempfile.mkdtemp(prefix="quorvax_sending_")
    cleanups.append(lambda: shutil.rmtree(folder, ignore_errors=True))
    for name in ("image", "audio"):
        os.symlink(os.path.join(settings["data"], name), os.path.join(folder, name))
    with open(os.path.join(folder, "quorvax_score.dat"), "wb") as file:
        file.write(board_fixture.TABLE)
    return folder


def play(folder, journal_name, url, keys=board_fixture.SESSION_KEYS, until=30000):
    """The driver's stderr after a recorded session sent to url (an idle one without keys)."""
    command = settings["emulator"] + [settings["driver"], "--seed", str(SEED), "--until", str(until),
                                      "--record", journal_name, "--board", url]
    if keys:
        command += ["--keys", keys]
    result = subprocess.run(command, cwd=folder, capture_output=True, text=True, timeout=120)
    check(result.returncode in (0, 3), f"the session failed: {result.returncode} {result.stderr}")
    return result.stderr


def queued(folder):
    """{name: bytes} of the journals waiting in the game's queue."""
    queue = os.path.join(folder, "unsent")
    if not os.path.isdir(queue):
        return {}
    names = sorted(os.listdir(queue))
    return {name: open(os.path.join(queue, name), "rb").read() for name in names}


def session_bytes(folder):
    with open(os.path.join(folder, "s.qvj"), "rb") as file:
        return file.read()


def free_url():
    return f"http://127.0.0.1:{board_fixture.free_port()}"


@test
def each_answer_of_the_board_leaves_the_journal_sent_or_queued():
    # (the board's answer, what stderr says, whether the journal stays queued)
    cases = [
        (202, "s.qvj sent to", False),
        (400, "s.qvj refused by", False),
        (413, "s.qvj refused by", False),
        (429, "s.qvj not sent", True),
        (503, "s.qvj not sent", True),
    ]
    for status, said, kept in cases:
        board = StandIn(status)
        folder = game_folder()
        stderr = play(folder, "s.qvj", board.url)
        check(said in stderr, f"{status}: stderr says {stderr!r}")
        check(len(board.received) == 1, f"{status}: {len(board.received)} requests")
        path, content_type, body = board.received[0]
        check((path, content_type) == ("/api/runs", "application/octet-stream"),
              f"{status}: sent to {path} as {content_type}")
        # Sent after name entry, while the session went on to the high-score screen.
        whole = session_bytes(folder)
        check(0 < len(body) < len(whole) and whole.startswith(body),
              f"{status}: {len(body)} bytes sent, not the start of the {len(whole)}-byte session")
        check(queued(folder) == ({"s.qvj": body} if kept else {}), f"{status}: queue {list(queued(folder))}")


@test
def a_session_no_board_took_is_sent_at_the_next_start():
    folder = game_folder()
    stderr = play(folder, "s.qvj", free_url())
    check("s.qvj not sent" in stderr, f"no board listening: stderr says {stderr!r}")
    waiting = queued(folder)
    check(list(waiting) == ["s.qvj"], f"queue {list(waiting)}")
    board = StandIn(202)
    # The next start plays no game: it only sends what is queued.
    stderr = play(folder, "t.qvj", board.url, keys=None, until=1000)
    check("s.qvj sent to" in stderr and queued(folder) == {}, f"not sent again: {stderr!r} {list(queued(folder))}")
    check([body for _, _, body in board.received] == [waiting["s.qvj"]], "the board got other bytes than queued")


def start(driver, data, options):
    settings["driver"], settings["data"] = driver, data
    settings["emulator"] = shlex.split(options.emulator)
    return None


def after_each():
    while cleanups:
        cleanups.pop()()


if __name__ == "__main__":
    sys.exit(driver_tests.main(__doc__, tests, start, (), after_each))
