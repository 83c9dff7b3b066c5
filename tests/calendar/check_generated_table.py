"""A committed generated table is what its generator writes today: run the generator into a
fresh folder and compare the two files byte for byte.

    check_generated_table.py GENERATOR COMMITTED"""

import filecmp
import pathlib
import subprocess
import sys
import tempfile

generator, committed = sys.argv[1], sys.argv[2]
with tempfile.TemporaryDirectory() as scratch:
    written = pathlib.Path(scratch) / pathlib.Path(committed).name
    subprocess.run([sys.executable, generator, str(written)], check=True)
    if not filecmp.cmp(written, committed, shallow=False):
        sys.exit(subprocess.run(["diff", "-u", committed, str(written)]).returncode or 1)
