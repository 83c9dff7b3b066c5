#!/usr/bin/env python3
"""Checks of the Debian packages that dpkg-buildpackage makes from debian/, each one a CTest
entry.

    package_checks.py --output DIR --version VERSION --homepage URL CHECK

"build" makes the source package and the binary ones in the output folder, as scripts/package
does; every other check reads them from there.
Exits 0 when the check passed, 77 when it cannot be made here (it says why), 1 when it failed.
"""

import argparse
import os
import re
import struct
import subprocess
import sys
from pathlib import Path
from xml.etree import ElementTree

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
sys.path.insert(0, str(HERE.parent))
from check_runner import CheckFailed, CheckSkipped, expect, run_check  # noqa: E402


def run(*argv, env=None, check=True, timeout=240):
    result = subprocess.run([str(arg) for arg in argv], capture_output=True, text=True, env=env,
                            stdin=subprocess.DEVNULL, timeout=timeout)
    if check and result.returncode != 0:
        raise CheckFailed(f"{' '.join(map(str, argv))} exited {result.returncode}:\n"
                          f"{result.stdout}{result.stderr}")
    return result


def made_files(options):
    """What a build makes: the source package, the program's package and its debug symbols'."""
    architecture = run("dpkg", "--print-architecture").stdout.strip()
    return {
        "source": f"morvane_{options.version}.dsc",
        "source tarball": f"morvane_{options.version}.tar.xz",
        "binary": f"morvane_{options.version}_{architecture}.deb",
        "debug symbols": f"morvane-dbgsym_{options.version}_{architecture}.deb",
        "build information": f"morvane_{options.version}_{architecture}.buildinfo",
        "changes": f"morvane_{options.version}_{architecture}.changes",
    }


def made(options, kind):
    path = options.output / made_files(options)[kind]
    expect(path.is_file(), f"no {path}: the build check makes it")
    return path


def the_package(options):
    return made(options, "binary")


def unpacked(options, scratch):
    root = scratch / "root"
    run("dpkg-deb", "-x", the_package(options), root)
    return root


def check_build(options, scratch):
    # A share of the machine, since the other checks of the tier run beside it.
    env = {**os.environ, "DEB_BUILD_OPTIONS": "parallel=4"}
    result = run(SOURCE / "packaging/make-deb.sh", options.output, env=env, timeout=1200)
    (options.output / "build.log").write_text(result.stdout + result.stderr)
    found = sorted(path.name for path in options.output.glob("morvane*"))
    expect(found == sorted(made_files(options).values()), f"dpkg-buildpackage made {found}")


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
    # The fonts compiled into the program, by the exact versions of their sources.
    fonts = run("dpkg-query", "-W", "-f", "${source:Package} (= ${source:Version})\n",
                "fonts-liberation", "fonts-noto-cjk").stdout.split("\n")[:2]
    expect(control.get("Built-Using") == ", ".join(fonts),
           f"Built-Using: {control.get('Built-Using')}, not {fonts}")


def check_programs_run(options, scratch):
    """The packaged programs, stripped as they are, start and answer without a display."""
    root = unpacked(options, scratch)
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
    version = run(root / "usr/bin/morvane", "--version", env=env).stdout
    expect(version == f"morvane {options.version}\n", f"morvane --version: {version!r}")
    version = run(root / "usr/bin/morvane-lunar", "--version", env=env).stdout
    expect(version == f"morvane-lunar {options.version}\n", f"morvane-lunar --version: {version!r}")
    lunar = run(root / "usr/bin/morvane-lunar", "2024-02-10", env=env).stdout
    expect(lunar == "甲辰(龙)年一月初一\n", f"morvane-lunar 2024-02-10: {lunar!r}")


def check_lintian(options, scratch):
    """lintian at its most thorough, on the source package and both binary ones, has nothing to
    say; what it says wrongly is overridden in debian/ with the reason."""
    packages = [made(options, kind) for kind in ("source", "binary", "debug symbols")]
    result = run("lintian", "--pedantic", "--display-info", "--display-experimental",
                 "--fail-on", "error,warning,info,pedantic,experimental", *packages, check=False)
    report = [line for line in (result.stdout + result.stderr).splitlines()
              if "running with root privileges" not in line]
    print("\n".join(report) or "lintian: nothing to report")
    expect(result.returncode == 0 and not report, "lintian reported tags")


def check_built_with_debian_flags(options, scratch):
    """The program is hardened as Debian's flags make it (stack protector, position-independent,
    read-only relocations bound at start) and its debug symbols are in the dbgsym package."""
    root = unpacked(options, scratch)
    program = root / "usr/bin/morvane"
    dynamic = run("readelf", "--dynamic", program).stdout
    expect(re.search(r"\(FLAGS\)\s+BIND_NOW", dynamic), "not bound at start (-z now)")
    expect(re.search(r"\(FLAGS_1\).*\bPIE\b", dynamic), "not position-independent")
    headers = run("readelf", "--program-headers", program).stdout
    expect("GNU_RELRO" in headers, "no read-only relocations (-z relro)")
    symbols = run("readelf", "--dyn-syms", "--wide", program).stdout
    expect("__stack_chk_fail" in symbols, "no stack protector")
    expect(".debug_info" not in run("readelf", "--section-headers", program).stdout,
           "the program is not stripped")

    notes = run("readelf", "--notes", program).stdout
    build_id = re.search(r"Build ID: ([0-9a-f]+)", notes).group(1)
    symbols_root = scratch / "dbgsym"
    run("dpkg-deb", "-x", made(options, "debug symbols"), symbols_root)
    debug_file = symbols_root / f"usr/lib/debug/.build-id/{build_id[:2]}/{build_id[2:]}.debug"
    expect(debug_file.is_file(), f"no debug symbols for build id {build_id}")


def check_project_address(options, scratch):
    """The address of the build's one setting is the one that the Debian metadata and the
    installed AppStream entry give."""
    control = (SOURCE / "debian/control").read_text()
    copyright = (SOURCE / "debian/copyright").read_text()
    fields = dict(re.findall(r"^(Homepage|Vcs-Browser|Vcs-Git|Source|Upstream-Contact): (.*)$",
                             control + copyright, re.MULTILINE))
    home = options.homepage
    expect(fields == {"Homepage": home, "Vcs-Browser": home, "Vcs-Git": f"{home}.git",
                      "Source": home, "Upstream-Contact": f"{home}/issues"},
           f"debian/ gives {fields}, the build {home}")
    package_fields = run("dpkg-deb", "-f", the_package(options), "Homepage").stdout.strip()
    expect(package_fields == home, f"the package's Homepage is {package_fields}")
    metainfo = (unpacked(options, scratch)
                / "usr/share/metainfo/io.github.morvane.morvane.metainfo.xml").read_text()
    urls = dict(re.findall(r'<url type="([^"]+)">([^<]+)</url>', metainfo))
    expect(urls == {"homepage": home, "bugtracker": f"{home}/issues", "help": f"{home}#readme"},
           f"the AppStream entry's addresses: {urls}")


def check_appstream(options, scratch):
    """The AppStream entry as installed, with the menu entry and icons it refers to."""
    result = run("appstreamcli", "validate-tree", "--no-net", "--pedantic", "--explain",
                 unpacked(options, scratch), check=False)
    print(result.stdout + result.stderr)
    expect(result.returncode == 0 and not re.search(r"^\s*[EWIP]: ", result.stdout, re.MULTILINE),
           "appstreamcli reported issues")


def check_icons(options, scratch):
    """Each PNG of the icon theme is as large as its folder says, and the scalable one is an
    SVG drawing on a square."""
    icons = unpacked(options, scratch) / "usr/share/icons/hicolor"
    for image in icons.glob("*x*/apps/morvane.png"):
        data = image.read_bytes()
        expect(data[:8] == b"\x89PNG\r\n\x1a\n", f"{image} is no PNG")
        width, height = struct.unpack(">II", data[16:24])
        expect(image.parent.parent.name == f"{width}x{height}",
               f"{image.relative_to(icons)} is {width}x{height}")
    drawing = ElementTree.parse(icons / "scalable/apps/morvane.svg").getroot()
    expect(drawing.tag == "{http://www.w3.org/2000/svg}svg", f"the SVG's root is {drawing.tag}")
    _, _, width, height = (float(value) for value in drawing.get("viewBox").split())
    expect(width == height > 0, f"the SVG's view box is {width} x {height}")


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
    """The version of the build is that of the newest changelog entry, and the installed
    AppStream entry has a release with notes for each entry, in the same order: a release
    that bumps one of them bumps them all."""
    changelog = (SOURCE / "debian/changelog").read_text()
    versions = re.findall(r"^morvane \(([^)]+)\)", changelog, re.MULTILINE)
    expect(versions[:1] == [options.version],
           f"the newest changelog entry is {versions[:1]}, not {options.version}")
    metainfo = (unpacked(options, scratch)
                / "usr/share/metainfo/io.github.morvane.morvane.metainfo.xml").read_text()
    releases = re.findall(r'<release version="([^"]+)" date="[-0-9]+">\s*<description>\s*<ul>'
                          r"\s*<li>", metainfo)
    expect(releases == versions, f"AppStream releases with notes {releases}, changelog {versions}")


CHECKS = {
    "build": check_build,
    "file_list": check_file_list,
    "programs_run": check_programs_run,
    "lintian": check_lintian,
    "appstream": check_appstream,
    "icons": check_icons,
    "desktop_entry": check_desktop_entry,
    "manual_pages": check_manual_pages,
    "install_and_remove": check_install_and_remove,
    "built_with_debian_flags": check_built_with_debian_flags,
    "project_address": check_project_address,
    "versions_agree": check_versions_agree,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--homepage", required=True)
    parser.add_argument("check", choices=sorted(CHECKS))
    options = parser.parse_args()
    options.output.mkdir(parents=True, exist_ok=True)
    return run_check(f"package-{options.check}", CHECKS[options.check], options)


if __name__ == "__main__":
    sys.exit(main())
