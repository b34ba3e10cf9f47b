"""What the board's tests and its load script share: recording journals with
quorvax-headless, starting quorvax-board (and extra verifier processes) on a free
loopback port, a throw-away PostgreSQL cluster, and reading the store directly to
count verifications. Only the Python standard library is used."""

import json
import os
import shutil
import signal
import socket
import sqlite3
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

PG_BIN = "/usr/lib/postgresql/15/bin"
TABLE = b"2\r\n1\r\nANN\r\n500\r\n1\r\nBOB\r\n20\r\n"
SESSION_KEYS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "replay", "session.keys")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def record(driver, data, seed, keys=SESSION_KEYS, until=30000):
    """A session of the key script recorded with the given seed: the journal's bytes."""
    folder = tempfile.mkdtemp(prefix="quorvax_board_rec_")
    try:
        for name in ("image", "audio"):
            os.symlink(os.path.join(data, name), os.path.join(folder, name))
        with open(os.path.join(folder, "quorvax_score.dat"), "wb") as file:
            file.write(TABLE)
        subprocess.run([driver, "--seed", str(seed), "--keys", keys, "--until", str(until),
                        "--record", "s.qvj"], cwd=folder, check=True, capture_output=True)
        with open(os.path.join(folder, "s.qvj"), "rb") as file:
            return file.read()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


class Cluster:
    """A PostgreSQL cluster of its own in a temporary folder, run by an unprivileged
    user when started as root, reached over a Unix socket in that folder."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="quorvax_board_pg_")
        self.port = free_port()
        self.as_user = []
        if os.geteuid() == 0:
            os.chown(self.folder, 65534, 65534)
            self.as_user = ["runuser", "-u", "nobody", "--"]
        self.data = os.path.join(self.folder, "data")
        self._run([f"{PG_BIN}/initdb", "-D", self.data, "--auth=trust", "-U", "board"])
        self._run([f"{PG_BIN}/pg_ctl", "-D", self.data, "-w", "-l", os.path.join(self.folder, "log"),
                   "-o", f"-k {self.folder} -p {self.port} -c listen_addresses='' -c fsync=off",
                   "start"])
        self.url = self.database_url("postgres")
        self.databases = 0

    def _run(self, command):
        subprocess.run(self.as_user + command, check=True, capture_output=True, cwd=self.folder)

    def database_url(self, name):
        return f"postgresql://board@/{name}?host={self.folder}&port={self.port}"

    def new_database(self):
        """The URL of a new empty database."""
        self.databases += 1
        name = f"board{self.databases}"
        self.query(self.url, f"CREATE DATABASE {name}")
        return self.database_url(name)

    @staticmethod
    def query(url, sql):
        out = subprocess.run(["psql", url, "-At", "-c", sql], check=True, capture_output=True)
        return out.stdout.decode().strip()

    def stop(self):
        subprocess.run(self.as_user + [f"{PG_BIN}/pg_ctl", "-D", self.data, "-m", "immediate", "stop"],
                       capture_output=True, cwd=self.folder)
        shutil.rmtree(self.folder, ignore_errors=True)


class Board:
    """quorvax-board serving on a free loopback port, with the store given (an SQLite
    folder or a PostgreSQL URL) and any further options."""

    def __init__(self, program, store_args, extra=(), port=None):
        self.program = program
        self.port = port or free_port()
        self.base = f"http://127.0.0.1:{self.port}"
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([program, "--port", str(self.port)] + list(store_args) + list(extra),
                                        stdout=self.log, stderr=self.log)
        deadline = time.time() + 20
        while time.time() < deadline:
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=0.2):
                    return
            except OSError:
                if self.process.poll() is not None:
                    break
                time.sleep(0.05)
        raise RuntimeError(f"quorvax-board did not start: {self.output()}")

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def request(self, method, path, body=None, content_type="application/octet-stream"):
        """(status, body bytes, headers) of a request."""
        req = urllib.request.Request(self.base + path, data=body, method=method,
                                     headers={"Content-Type": content_type} if body is not None else {})
        try:
            with urllib.request.urlopen(req, timeout=30) as answer:
                return answer.status, answer.read(), answer.headers
        except urllib.error.HTTPError as error:
            return error.code, error.read(), error.headers

    def get_json(self, path):
        status, body, _ = self.request("GET", path)
        return status, json.loads(body) if body else None

    def submit(self, journal):
        status, body, _ = self.request("POST", "/api/runs", journal)
        return status, json.loads(body) if body else None

    def wait_done(self, run_id, timeout=60):
        """The run once it is verified or rejected."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            _, run = self.get_json(f"/api/runs/{run_id}")
            if run["state"] in ("verified", "rejected"):
                return run
            time.sleep(0.02)
        raise RuntimeError(f"run {run_id} still {run['state']} after {timeout} s")

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.kill()


def verifier(program, store_args, extra=()):
    """A verifier process with no HTTP side."""
    return subprocess.Popen([program, "--verifier"] + list(store_args) + list(extra),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def verifications(store_args):
    """{run id: (state, verifications)} read from the store itself."""
    if store_args[0] == "--postgres":
        rows = Cluster.query(store_args[1], "SELECT id, state, verifications FROM runs").splitlines()
        return {int(i): (s, int(v)) for i, s, v in (row.split("|") for row in rows)}
    path = os.path.join(store_args[1], "board.sqlite")
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        return {i: (s, v) for i, s, v in db.execute("SELECT id, state, verifications FROM runs")}
