"""The committed table of solar terms is what its generator writes today: run it into a
fresh folder and compare the two files byte for byte."""

import filecmp
import pathlib
import subprocess
import sys
import tempfile

generator, committed = sys.argv[1], sys.argv[2]
with tempfile.TemporaryDirectory() as scratch:
    written = pathlib.Path(scratch) / "solar_term_table.cpp"
    subprocess.run([sys.executable, generator, str(written)], check=True)
    if not filecmp.cmp(written, committed, shallow=False):
        sys.exit(subprocess.run(["diff", "-u", committed, str(written)]).returncode or 1)
