#!/usr/bin/env python3
"""A Windows program checked as a file, without running it:

    program_file_checks.py --bits 32|64 --subsystem gui|console --version X.Y.Z PROGRAM

It must be a PE32 file for i386 (--bits 32) or a PE32+ one for x86-64 (--bits 64), for the
Windows GUI or the console, stripped, import only DLLs that every Windows has, and carry its
resources: a manifest of the program's version, version information of that version with a
copyright line, and an icon from 16 to 256 pixels. This is what can be known of the 32-bit
build on a machine that cannot run it.
"""

import argparse
import re
import struct
import sys

MACHINES = {32: (0x014C, 0x10B), 64: (0x8664, 0x20B)}  # machine, optional-header magic
SUBSYSTEMS = {"gui": 2, "console": 3}
RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 14, 16, 24
# What Windows shows of a program's file: small icons in lists, 256 in Explorer's large views.
ICON_SIZES = {16, 32, 48, 256}
IMPORT_DIRECTORY, RESOURCE_DIRECTORY = 1, 2
# Windows' own DLLs, which the programs may link to; anything else would have to be shipped.
SYSTEM_DLLS = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll",
               "msvcrt.dll", "ole32.dll", "shcore.dll", "shell32.dll", "shlwapi.dll",
               "user32.dll", "uxtheme.dll", "version.dll", "ws2_32.dll"}


class PeFile:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        start = self.u32(0x3C)
        if data[start:start + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        (self.machine, sections, self.symbol_table, self.symbol_count,
         optional_size) = struct.unpack_from("<HH4xIIH", data, start + 4)
        optional = start + 24
        self.magic, = struct.unpack_from("<H", data, optional)
        self.subsystem, = struct.unpack_from("<H", data, optional + 68)
        directories = optional + (96 if self.magic == 0x10B else 112)
        count = self.u32(directories - 4)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i)
                            for i in range(count)]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<8xIIII", data, table + 40 * i)
                         for i in range(sections)]
        self.section_names = [data[table + 40 * i:table + 40 * i + 8].rstrip(b"\0").decode()
                              for i in range(sections)]

    def u32(self, offset):
        return struct.unpack_from("<I", self.data, offset)[0]

    def offset(self, rva):
        for size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise ValueError(f"address {rva:#x} lies in no section")

    def text(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def imports(self):
        rva, size = self.directories[IMPORT_DIRECTORY]
        names, entry = [], self.offset(rva) if size else None
        while entry is not None:
            name = struct.unpack_from("<12xI", self.data, entry)[0]
            if name == 0:
                break
            names.append(self.text(name))
            entry += 20
        return names

    def resource(self, kind):
        """The bytes of the first resource of that type, or None."""
        rva, size = self.directories[RESOURCE_DIRECTORY]
        if not size:
            return None
        root = self.offset(rva)
        directory, wanted = root, kind
        while True:
            named, numbered = struct.unpack_from("<12xHH", self.data, directory)
            entries = [struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
                       for i in range(named + numbered)]
            if wanted is not None:
                entries = [entry for entry in entries if entry[0] == wanted]
            if not entries:
                return None
            target = entries[0][1]
            if not target & 0x80000000:
                data, length = struct.unpack_from("<II", self.data, root + target)
                return self.data[self.offset(data):self.offset(data) + length]
            directory, wanted = root + (target & 0x7FFFFFFF), None


def icon_sizes(group):
    """The square sizes an icon group holds (0 in its directory stands for 256)."""
    count, = struct.unpack_from("<4xH", group)
    return {group[6 + 14 * i] or 256 for i in range(count)}


def version_problems(info, version):
    """The version information: the fixed part's file version, and the strings a user sees
    in the file's properties."""
    signature = info.find(struct.pack("<I", 0xFEEF04BD))
    if signature < 0:
        yield "version information without its fixed part"
        return
    high, low = struct.unpack_from("<II", info, signature + 8)
    fixed = f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"
    if fixed != f"{version}.0":
        yield f"file version {fixed}, not {version}.0"
    strings = dict(re.findall(r"(\w+)\0+([^\0]+)", info.decode("utf-16-le", "replace")))
    for key in ("FileVersion", "ProductVersion"):
        if strings.get(key) != version:
            yield f"{key} {strings.get(key)!r}, not {version}"
    if not strings.get("LegalCopyright", "").startswith("Copyright "):
        yield f"LegalCopyright {strings.get('LegalCopyright')!r}"


def problems(program, bits, subsystem, version):
    with open(program, "rb") as file:
        pe = PeFile(file.read())
    machine, magic = MACHINES[bits]
    if (pe.machine, pe.magic) != (machine, magic):
        yield (f"machine {pe.machine:#06x} with optional header {pe.magic:#x}, "
               f"not the {bits}-bit {machine:#06x} with {magic:#x}")
    if pe.subsystem != SUBSYSTEMS[subsystem]:
        yield f"subsystem {pe.subsystem}, not {subsystem} ({SUBSYSTEMS[subsystem]})"
    foreign = [name for name in pe.imports() if name.lower() not in SYSTEM_DLLS]
    if foreign:
        yield "imports DLLs that Windows does not have: " + ", ".join(foreign)
    if pe.symbol_table or pe.symbol_count or any(name.startswith("/") or ".debug" in name
                                                 for name in pe.section_names):
        yield f"not stripped: sections {pe.section_names}, {pe.symbol_count} symbols"
    manifest = pe.resource(RT_MANIFEST)
    identity = re.search(rb'<assemblyIdentity [^>]*version="([^"]+)"', manifest or b"")
    if not identity:
        yield "no application manifest with a version"
    elif identity.group(1).decode() != f"{version}.0":
        yield f"manifest version {identity.group(1).decode()}, not {version}.0"
    info = pe.resource(RT_VERSION)
    if not info or "VS_VERSION_INFO".encode("utf-16-le") not in info:
        yield "no version information"
    else:
        yield from version_problems(info, version)
    group = pe.resource(RT_GROUP_ICON)
    if not group:
        yield "no icon"
    elif not ICON_SIZES <= icon_sizes(group):
        yield f"icon sizes {sorted(icon_sizes(group))}, not all of {sorted(ICON_SIZES)}"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bits", type=int, choices=sorted(MACHINES), required=True)
    parser.add_argument("--subsystem", choices=sorted(SUBSYSTEMS), required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("program")
    args = parser.parse_args()
    try:
        found = list(problems(args.program, args.bits, args.subsystem, args.version))
    except (OSError, ValueError, struct.error) as error:
        found = [f"not a readable Windows program: {error}"]
    for problem in found:
        print(f"{args.program}: {problem}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
