#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/files/file_problem.h"
#include "runtime/files/save_target.h"

namespace morvane {

// Profile (INI) files as the Windows profile functions read and write them, on UTF-8 text;
// the file itself is GBK or UTF-8 (see IniEncoding). The rules are those of
// runtime/ini/ini_document.h.
//
// The program reads and writes set.ini a section at a time (IniReadKeysAndProblem,
// IniWriteKeys). IniRead and IniWrite, a key at a time, are the fixed interface that tools and
// tests rely on: the check against Wine's profile functions reads and writes through them.

// A file larger than this reads as if it could not be read, and is never written: set.ini
// holds a few hundred bytes and is read every second.
inline constexpr std::size_t kIniFileLimit = std::size_t{1} << 20;

// The value of `key` in `section`, or `fallback` (less its trailing spaces) when the file,
// the section or the key is missing, or the file cannot be read.
std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& fallback);

struct IniKey {
    std::string key;
    std::string fallback;
};

// IniRead for several keys of one section, from one reading of the file.
std::vector<std::string> IniReadKeys(const std::string& path, const std::string& section,
                                     const std::vector<IniKey>& keys);

struct IniReading {
    std::vector<std::string> values;
    // Why the file gave nothing but fallbacks: kHeld, kUnreadable, kTooLarge or kNotText, and
    // kNone for a file that was read or that is missing.
    FileProblem problem = FileProblem::kNone;
};

// IniReadKeys, and why the file could not be read, so that the caller can tell a held or a
// broken file from a missing one.
IniReading IniReadKeysAndProblem(const std::string& path, const std::string& section,
                                 const std::vector<IniKey>& keys);

// Sets `key` in `section`, making the file and the section as needed; the file is replaced
// whole, so that it is never seen half-written. False, and the file untouched, when it cannot
// be read or written, when the file's encoding lacks a character of the text, when the text
// would break the file's structure, or when the file would grow past kIniFileLimit and so
// read as unreadable.
bool IniWrite(const std::string& path, const std::string& section, const std::string& key,
              const std::string& value);

struct IniEntry {
    std::string key;
    std::string value;
};

// IniWrite for several keys of one section, in one replacement of the file: the bytes that
// IniWrite of each entry in turn would give, written all together or, for any of the reasons
// above, not at all.
bool IniWriteKeys(const std::string& path, const std::string& section,
                  const std::vector<IniEntry>& entries);

// IniWriteKeys of the file that `file` found, read from where it is written; kNone when the
// file now holds the entries, else why nothing was written.
FileProblem IniWriteKeys(const SaveTarget& file, const std::string& section,
                         const std::vector<IniEntry>& entries);

}  // namespace morvane
