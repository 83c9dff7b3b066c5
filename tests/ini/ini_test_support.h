#pragma once

#include <string>
#include <string_view>

#include "tests/support/temporary_directory.h"

namespace morvane {

// GBK bytes of UTF-8 text, for documents and names as they are on disk; throws when GBK lacks
// a character.
std::string Gbk(std::string_view utf8);

// Clears or sets the write permission (on Windows the read-only attribute); a missing file is
// left alone.
void SetReadOnly(const std::string& path, bool readOnly);

void WriteBytes(const std::string& path, std::string_view bytes);
// The file's bytes, "<missing>" when there is no such file, "<folder>" for a folder.
std::string ReadBytes(const std::string& path);

// Dates the file a day back, to a whole second (which every platform's file times hold), as a
// card at rest finds set.ini: only a file left alone for a while is known by its identity
// rather than read again.
void DateBack(const std::string& path);
// Writes the file in place and gives it back its modification time, as `touch -r` would.
void RewriteKeepingTime(const std::string& path, std::string_view bytes);

}  // namespace morvane
