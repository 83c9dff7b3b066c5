"""What the scripted checks share: how a check fails or is skipped, and how one is run with a
scratch folder of its own and the exit status that CTest reads."""

import argparse
import sys
import tempfile
from pathlib import Path

SKIPPED = 77  # the check cannot be made on this machine


class CheckFailed(Exception):
    pass


class CheckSkipped(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def run_check(name, check, *arguments):
    """Runs check(*arguments, scratch) and gives the exit status: 0 passed, 1 failed, 77
    skipped, each said on one line."""
    with tempfile.TemporaryDirectory(prefix=f"morvane-{name}-") as scratch:
        try:
            check(*arguments, Path(scratch))
        except CheckSkipped as reason:
            print(f"{name}: skipped: {reason}")
            return SKIPPED
        except CheckFailed as failure:
            print(f"{name}: {failure}", file=sys.stderr)
            return 1
    print(f"{name}: passed")
    return 0


def main(checks, program_option):
    """Reads PROGRAM_OPTION PATH CHECK from the command line and runs that one of checks on
    the program at PATH; gives run_check's exit status."""
    parser = argparse.ArgumentParser()
    parser.add_argument(program_option, type=Path, required=True)
    parser.add_argument("check", choices=sorted(checks))
    options = parser.parse_args()
    program = getattr(options, program_option.lstrip("-").replace("-", "_"))
    return run_check(options.check, checks[options.check], program.resolve())
