"""Waiting for the desktop or the program to show a change."""

import subprocess
import time

WAIT = 5  # seconds: the most a check waits for the desktop or the card to show a change


def poll(probe, timeout, interval=0.05):
    """Calls probe until it returns something truthy, for at most timeout seconds; returns
    the last result."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(interval)


def until_clear(probe, timeout=WAIT):
    """Calls probe until it reports no problem; returns its last list of problems."""
    problems = []

    def attempt():
        nonlocal problems
        problems = probe()
        return not problems

    poll(attempt, timeout, interval=0.1)
    return problems


def exit_code(process, timeout):
    """The process's exit code if it ends within timeout seconds, else a text that says so."""
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        return "none: it is still running"
