"""The programs that a desktop of the checks' own runs: each started with a log of its own in
the desktop's folder, optionally as another user, and told to end with this process when it
dies by a signal it cannot catch; all stopped, the last started first, when the desktop
closes."""

import ctypes
import os
import select
import signal
import subprocess
import time
from pathlib import Path

_PR_SET_PDEATHSIG = 1


def _end_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


class Processes:
    def __init__(self, folder, user=None):
        """folder: where the logs go; user: (uid, gid) to run the programs as, or None for
        this process's own."""
        self.folder = Path(folder)
        self._user = user
        self._started = []

    def _as_user(self):
        if not self._user:
            return {}
        return {"user": self._user[0], "group": self._user[1], "extra_groups": []}

    def spawn(self, name, argv, env, pass_fds=()):
        """Starts a program; its output goes to the log named after it."""
        log = open(self.folder / f"{name}.log", "ab")
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=log, pass_fds=pass_fds,
                                   preexec_fn=_end_with_parent, **self._as_user())
        log.close()
        self._started.append(process)
        return process

    def run(self, argv, env, timeout, stdin=b""):
        """Runs a tool to its end; its standard output."""
        return subprocess.run(argv, env=env, input=stdin, capture_output=True,
                              timeout=timeout, **self._as_user()).stdout

    def spawn_for_line(self, name, argv_for_fd, env, timeout):
        """Starts a program that tells something on one line through a pipe whose number it
        is given (argv_for_fd(number) is its command line); returns that line, or "" when
        nothing comes in time."""
        read_end, write_end = os.pipe()
        try:
            self.spawn(name, argv_for_fd(write_end), env, pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            line = b""
            deadline = time.monotonic() + timeout
            while not line.endswith(b"\n") and time.monotonic() < deadline:
                if select.select([read_end], [], [], 0.1)[0]:
                    piece = os.read(read_end, 256)
                    if not piece:
                        break
                    line += piece
            return line.decode(errors="replace").strip()
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def log_of(self, name):
        path = self.folder / f"{name}.log"
        return path.read_text(errors="replace") if path.exists() else ""

    def stop_all(self):
        for process in reversed(self._started):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self._started):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self._started.clear()
