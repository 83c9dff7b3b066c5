#!/usr/bin/env python3
"""Checks of the Debian package that `cpack -G DEB` makes, each one a CTest entry.

    package_checks.py --cpack CPACK --build-dir DIR --output DIR --version VERSION CHECK

"build" makes the package in the output folder; every other check reads it from there.
Exits 0 when the check passed, 77 when it cannot be made here (it says why), 1 when it failed.
"""

import argparse
import os
import re
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
sys.path.insert(0, str(HERE.parent))
from check_runner import CheckFailed, CheckSkipped, expect, run_check  # noqa: E402


def run(*argv, env=None, check=True):
    result = subprocess.run([str(arg) for arg in argv], capture_output=True, text=True, env=env,
                            stdin=subprocess.DEVNULL, timeout=240)
    if check and result.returncode != 0:
        raise CheckFailed(f"{' '.join(map(str, argv))} exited {result.returncode}:\n"
                          f"{result.stdout}{result.stderr}")
    return result


def package_name(options):
    architecture = run("dpkg", "--print-architecture").stdout.strip()
    return f"morvane_{options.version}_{architecture}.deb"


def the_package(options):
    package = options.output / package_name(options)
    expect(package.is_file(), f"no {package}: the build check makes it")
    return package


def unpacked(options, scratch):
    root = scratch / "root"
    run("dpkg-deb", "-x", the_package(options), root)
    return root


def check_build(options, scratch):
    for old in options.output.glob("*.deb"):
        old.unlink()
    run(options.cpack, "-G", "DEB", "--config", options.build_dir / "CPackConfig.cmake",
        "-B", options.output)
    made = sorted(path.name for path in options.output.glob("*.deb"))
    expect(made == [package_name(options)], f"cpack made {made}")


def expected_files():
    entries = {}
    for line in (HERE / "expected_files.txt").read_text().splitlines():
        if line and not line.startswith("#"):
            path, *mode = line.split()
            entries[path] = mode[0] if mode else "755"
    return entries


def check_file_list(options, scratch):
    """Every path, its mode and its owner, and the control fields that decide what a user's
    system installs with it."""
    listing = run("dpkg-deb", "-c", the_package(options)).stdout.splitlines()
    found = {}
    for line in listing:
        permissions, owner, _size, _date, _time, path = line.split(None, 5)
        expect(owner == "root/root", f"{path} belongs to {owner}")
        bits = sum(int(bit != "-") << (8 - i) for i, bit in enumerate(permissions[1:10]))
        found[path] = f"{bits:o}"
    expected = expected_files()
    expect(found == expected,
           "paths or modes differ:\n"
           + "".join(f"  in the package only: {path} {found[path]}\n"
                     for path in sorted(found.keys() - expected.keys()))
           + "".join(f"  missing: {path}\n" for path in sorted(expected.keys() - found.keys()))
           + "".join(f"  {path}: {found[path]}, not {expected[path]}\n"
                     for path in sorted(found.keys() & expected.keys())
                     if found[path] != expected[path]))

    fields = run("dpkg-deb", "-f", the_package(options)).stdout
    control = dict(re.findall(r"^(\S+): (.*)$", fields, re.MULTILINE))
    expect(control.get("Package") == "morvane", f"Package: {control.get('Package')}")
    expect(control.get("Version") == options.version, f"Version: {control.get('Version')}")
    # Each dependency by its first choice: libqt6gui6 also brings the X11 platform plugin the
    # card runs on, and a Chinese font shows the settings window, the menu and the About box.
    depends = {re.sub(r"\s*\(.*\)", "", item.split("|")[0]).strip()
               for item in control["Depends"].split(",")}
    for needed in ("libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libxcb1",
                   "fonts-noto-cjk"):
        expect(needed in depends, f"Depends lacks {needed}: {control['Depends']}")


def check_programs_run(options, scratch):
    """The packaged programs, stripped as they are, start and answer without a display."""
    root = unpacked(options, scratch)
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
    version = run(root / "usr/bin/morvane", "--version", env=env).stdout
    expect(version == f"morvane {options.version}\n", f"morvane --version: {version!r}")
    lunar = run(root / "usr/bin/morvane-lunar", "2024-02-10", env=env).stdout
    expect(lunar == "甲辰(龙)年一月初一\n", f"morvane-lunar 2024-02-10: {lunar!r}")


def check_lintian(options, scratch):
    result = run("lintian", "--fail-on", "error,warning", "--info", the_package(options),
                 check=False)
    report = "\n".join(line for line in (result.stdout + result.stderr).splitlines()
                       if "running with root privileges" not in line)
    print(report or "lintian: nothing to report")
    expect(result.returncode == 0, "lintian found errors or warnings")


def check_appstream(options, scratch):
    """The AppStream entry as installed, with the menu entry and icons it refers to."""
    result = run("appstreamcli", "validate-tree", "--no-net", "--pedantic", "--explain",
                 unpacked(options, scratch), check=False)
    print(result.stdout + result.stderr)
    expect(result.returncode == 0 and not re.search(r"^\s*[EWIP]: ", result.stdout, re.MULTILINE),
           "appstreamcli reported issues")


def check_desktop_entry(options, scratch):
    entry = unpacked(options, scratch) / "usr/share/applications/morvane.desktop"
    result = run("desktop-file-validate", entry, check=False)
    said = result.stdout + result.stderr
    expect(result.returncode == 0 and said == "", f"desktop-file-validate:\n{said}")


def check_manual_pages(options, scratch):
    """Both pages, as man shows them and as two formatters read them, without a warning."""
    pages = sorted((unpacked(options, scratch) / "usr/share/man/man1").glob("*.1.gz"))
    expect([page.name for page in pages] == ["morvane-lunar.1.gz", "morvane.1.gz"],
           f"manual pages: {[page.name for page in pages]}")
    env = {**os.environ, "LC_ALL": "C.UTF-8", "MANWIDTH": "80"}
    for page in pages:
        shown = run("man", "--warnings", "-l", page, env=env)
        expect(shown.stderr == "", f"man -l {page.name}:\n{shown.stderr}")
        expect("EXIT STATUS" in shown.stdout, f"man -l {page.name} shows no EXIT STATUS")
        linted = run("mandoc", "-T", "lint", "-W", "warning", page, check=False)
        expect(linted.returncode == 0 and linted.stdout + linted.stderr == "",
               f"mandoc -T lint {page.name}:\n{linted.stdout}{linted.stderr}")
        source = scratch / page.stem
        source.write_bytes(subprocess.run(["gzip", "-dc", page], capture_output=True,
                                          check=True).stdout)
        formatted = run("groff", "-ww", "-z", "-k", "-t", "-man", "-Tutf8", source,
                        check=False)
        expect(formatted.returncode == 0 and formatted.stderr == "",
               f"groff -ww {page.name}:\n{formatted.stderr}")


def check_install_and_remove(options, scratch):
    """dpkg installs the package into an empty root and removing it leaves nothing there but
    dpkg's own records: no file, no folder, no configuration kept back."""
    if os.geteuid() != 0:
        raise CheckSkipped("installing into a root of its own needs root")
    root = scratch / "system"
    database = root / "var/lib/dpkg"
    for folder in ("info", "updates"):
        (database / folder).mkdir(parents=True)
    (database / "status").touch()
    # The libraries and fonts it depends on are not in the empty root.
    run("dpkg", f"--root={root}", "--force-depends", "--install", the_package(options))
    installed = {path for path in root.rglob("*") if database not in path.parents}
    expect(root / "usr/bin/morvane" in installed, "nothing was installed")
    run("dpkg", f"--root={root}", "--remove", "morvane")
    left = sorted(str(path.relative_to(root)) for path in root.rglob("*")
                  if database not in path.parents and path != database
                  and path not in (root / "var", root / "var/lib"))
    expect(left == [], f"left behind: {left}")
    status = run("dpkg-query", f"--admindir={database}", "-W", "-f=${db:Status-Status}",
                 "morvane", check=False).stdout
    expect(status in ("", "not-installed"), f"dpkg still knows morvane as {status}")


def check_versions_agree(options, scratch):
    """The version of the build, of the newest changelog entry and of the newest AppStream
    release are one: a release that bumps one of them bumps them all."""
    changelog = (SOURCE / "packaging/changelog").read_text().splitlines()[0]
    expect(changelog.startswith(f"morvane ({options.version}) "),
           f"the changelog starts {changelog!r}, not with version {options.version}")
    metainfo = (SOURCE / "packaging/io.github.morvane.morvane.metainfo.xml").read_text()
    releases = re.findall(r'<release version="([^"]+)"', metainfo)
    expect(releases[:1] == [options.version],
           f"the newest AppStream release is {releases[:1]}, not {options.version}")


CHECKS = {
    "build": check_build,
    "file_list": check_file_list,
    "programs_run": check_programs_run,
    "lintian": check_lintian,
    "appstream": check_appstream,
    "desktop_entry": check_desktop_entry,
    "manual_pages": check_manual_pages,
    "install_and_remove": check_install_and_remove,
    "versions_agree": check_versions_agree,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--build-dir", type=Path, required=True)
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("check", choices=sorted(CHECKS))
    options = parser.parse_args()
    options.output.mkdir(parents=True, exist_ok=True)
    return run_check(f"package-{options.check}", CHECKS[options.check], options)


if __name__ == "__main__":
    sys.exit(main())
