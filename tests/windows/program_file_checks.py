#!/usr/bin/env python3
"""A Windows program checked as a file, without running it:

    program_file_checks.py --bits 32|64 --subsystem gui|console [--resources] PROGRAM

It must be a PE32 file for i386 (--bits 32) or a PE32+ one for x86-64 (--bits 64), for the
Windows GUI or the console, import only DLLs that every Windows has, and with --resources
carry its manifest and its version information. This is what can be known of the 32-bit
build on a machine that cannot run it.
"""

import argparse
import struct
import sys

MACHINES = {32: (0x014C, 0x10B), 64: (0x8664, 0x20B)}  # machine, optional-header magic
SUBSYSTEMS = {"gui": 2, "console": 3}
RT_VERSION, RT_MANIFEST = 16, 24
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
        self.machine, sections, optional_size = struct.unpack_from("<HH12xH", data, start + 4)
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


def problems(program, bits, subsystem, resources):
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
    if resources:
        manifest = pe.resource(RT_MANIFEST)
        if not manifest or b"<assembly" not in manifest:
            yield "no application manifest"
        version = pe.resource(RT_VERSION)
        if not version or "VS_VERSION_INFO".encode("utf-16-le") not in version:
            yield "no version information"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bits", type=int, choices=sorted(MACHINES), required=True)
    parser.add_argument("--subsystem", choices=sorted(SUBSYSTEMS), required=True)
    parser.add_argument("--resources", action="store_true")
    parser.add_argument("program")
    args = parser.parse_args()
    try:
        found = list(problems(args.program, args.bits, args.subsystem, args.resources))
    except (OSError, ValueError, struct.error) as error:
        found = [f"not a readable Windows program: {error}"]
    for problem in found:
        print(f"{args.program}: {problem}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
