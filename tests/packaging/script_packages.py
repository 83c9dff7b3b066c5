#!/usr/bin/env python3
"""Each script installs every package that the commands it runs come from, directly or through
the tools it calls (dpkg-buildpackage runs debhelper, which runs file and strip; CMake runs the
compiler and reads Qt's and the fonts' files): the package of each command and file must be
one that the script names, one that those depend on, or one of those that every Debian system
has (Priority: required, as in a minimal debootstrap root). scripts/package's list covers the
source package's Build-Depends too.

    script_packages.py
"""

import re
import shutil
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
sys.path.insert(0, str(HERE.parent))
from check_runner import CheckFailed, CheckSkipped, expect, run_check  # noqa: E402

# Where the scripts find what Debian packages install (/usr/local is the machine's own).
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"

# What the build of the Linux program runs and reads.
LINUX_BUILD = ["cmake", "ninja", "c++", "/usr/bin/python3", "gzip",
               "/usr/lib/python3/dist-packages/fontTools/subset/__init__.py",
               "/usr/lib/x86_64-linux-gnu/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake",
               "/usr/include/xcb/xcb.h", "/usr/lib/x86_64-linux-gnu/libgtest.a",
               "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
               "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf"]
DEB_BUILD = ["dpkg-buildpackage", "dpkg-parsechangelog", "dh", "dh_strip", "file", "strip",
             "objcopy", "make", "git", "tar", "xz"]

SCRIPTS = {
    "scripts/start": LINUX_BUILD,
    "scripts/package": LINUX_BUILD + DEB_BUILD,
    "scripts/test": LINUX_BUILD + DEB_BUILD + [
        "ctest", "cpack", "x86_64-w64-mingw32-g++-posix", "i686-w64-mingw32-g++-posix", "makensis",
        "wine", "/usr/lib/wine/wine64", "Xvfb", "Xorg", "xauth",
        "/usr/lib/xorg/modules/drivers/dummy_drv.so", "openbox", "tint2", "xfwm4", "xfdesktop",
        "xfsettingsd", "xfce4-panel", "xfce4-session", "dbus-daemon", "dbus-send", "xdotool", "xprop",
        "xwininfo", "xrandr", "convert", "wmctrl", "lintian", "appstreamcli",
        "desktop-file-validate", "gio", "mandoc", "man", "groff", "readelf", "clang++",
        "/usr/share/i18n/locales/zh_CN", "calcurse", "khal",
        "/usr/lib/python3/dist-packages/erfa/__init__.py",
        "/usr/lib/python3/dist-packages/icalendar/__init__.py"],
}


def output(*argv):
    return subprocess.run(argv, capture_output=True, text=True, check=True).stdout


def installed_by(script):
    """The packages that the script asks morvane_install_packages for."""
    text = (SOURCE / script).read_text()
    call = re.search(r"^morvane_install_packages ((?:.*\\\n)*.*)$", text, re.MULTILINE)
    expect(call, f"{script} installs nothing")
    words = output("bash", "-c", f'cd "{SOURCE}" && source scripts/packages.sh && '
                   f'printf "%s\\n" {call.group(1)}')
    return {word.split(":")[0] for word in words.split()}


def packages_known():
    """Each installed package's priority and the packages it depends on, alternatives included
    (whichever of them is installed counts), and which package provides what name."""
    fields = output("dpkg-query", "-W", "-f",
                    "${Package}\t${Priority}\t${Pre-Depends}, ${Depends}\t${Provides}\n")
    priority, depends, providers = {}, {}, {}
    for line in fields.splitlines():
        name, level, relations, provides = line.split("\t")
        priority[name] = level
        depends[name] = {re.sub(r"[\s:(].*", "", choice.strip())
                         for item in relations.split(",") for choice in item.split("|")
                         if choice.strip()}
        for provided in provides.split(","):
            if provided.strip():
                providers.setdefault(re.sub(r"[\s(].*", "", provided.strip()), set()).add(name)
    return priority, depends, providers


def closure(names, depends, providers):
    seen, todo = set(), list(names)
    while todo:
        name = todo.pop()
        for real in providers.get(name, set()) | {name}:
            if real not in seen and real in depends:
                seen.add(real)
                todo.extend(depends[real])
    return seen


def packages_of(items):
    """{item: the package that has its file, or None where the file is not on this machine},
    asked of dpkg at once."""
    names_of = {}
    for item in items:
        path = item if item.startswith("/") else shutil.which(item, path=SYSTEM_PATH)
        if path and Path(path).exists():
            # dpkg knows a file by the name it was unpacked as: behind a link, or under /bin on
            # a system whose /bin is a link to /usr/bin.
            names = {str(Path(path).resolve()), path}
            names_of[item] = names | {re.sub(r"^/usr/(s?bin|lib)/", r"/\1/", name)
                                      for name in names}
    searched = sorted(set().union(*names_of.values()))
    said = subprocess.run(["dpkg", "-S", *searched], capture_output=True, text=True).stdout
    owner = {}
    for line in said.splitlines():
        packages, _, path = line.partition(": ")
        if not line.startswith("diversion "):
            owner[path] = packages.split(",")[0].strip().split(":")[0]  # no ":amd64"
    found = {}
    for item in items:
        owners = sorted(owner[name] for name in names_of.get(item, ()) if name in owner)
        if item in names_of and not owners:
            raise CheckFailed(f"no package has {item}")
        found[item] = owners[0] if owners else None
    return found


def check(scratch):
    priority, depends, providers = packages_known()
    basic = {name for name, level in priority.items() if level == "required"}
    failures, absent = [], set()
    for script, items in SCRIPTS.items():
        named = installed_by(script)
        covered = closure(named, depends, providers) | closure(basic, depends, providers)
        for item, package in packages_of(items).items():
            if package is None:
                absent.add(item)
            elif package not in covered:
                failures.append(f"{script} runs {item} from {package}, which it does not install")
    field = re.search(r"^Build-Depends:((?:.*\n )*.*)$", (SOURCE / "debian/control").read_text(),
                      re.MULTILINE).group(1)
    build_depends = {re.sub(r"[\s(].*", "", item.strip()) for item in field.split(",")}
    missing = build_depends - {"debhelper-compat"} - closure(installed_by("scripts/package"),
                                                             depends, providers)
    if missing:
        failures.append(f"scripts/package does not install the Build-Depends {sorted(missing)}")
    if failures:
        raise CheckFailed("\n".join(failures))
    # Which package has a file can be asked only where it is installed, as scripts/test does.
    if absent:
        raise CheckSkipped(f"not on this machine, so not traced to a package: {sorted(absent)}")


if __name__ == "__main__":
    sys.exit(run_check("script-packages", check))
