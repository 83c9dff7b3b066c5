#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The INI format as the Windows profile functions read and write it, worked on the file's
// own bytes: GBK (code page 936), whose double-byte characters may carry ASCII letters, ']'
// or '\' as their second byte, or UTF-8 (see IniEncoding). Nothing here touches a file.
//
// Lines end at CR LF, LF or a lone CR. Blanks (space, tab, vertical tab, form feed and the
// old end-of-file mark 0x1A) around names and values do not count. A line starting with '['
// and holding a ']' opens a section named by what lies between the '[' and the last ']';
// a line starting with ';' is a comment; any other line is a key, with a value after its
// first '=' or without one. Keys above the first section belong to an unnamed section.
// Section and key names match without regard to ASCII case; the first of two equal sections
// or keys wins.

// A document that starts with a UTF-8 byte-order mark, as a text editor's "UTF-8" saves it, is
// UTF-8 text after its mark, and keeps the mark through every write. So is a document without
// the mark that is valid UTF-8 and holds characters beyond ASCII, as Notepad saves "UTF-8"
// today: GBK text of Chinese is almost never valid UTF-8, and the program's own names never
// are. Any other document is GBK. Names and values are given and found in the document's own
// encoding, and a write never changes it.
enum class IniEncoding { kGbk, kUtf8 };
IniEncoding IniEncodingOf(std::string_view document);

// Whether the document is text that the format reads and writes: not UTF-16 (with a
// byte-order mark, or without one and so holding NUL bytes), nor anything else that holds a
// NUL byte.
bool IsIniText(std::string_view document);

// A profile read hands back at most this many bytes (its buffer of 10,240 holds a terminator).
inline constexpr std::size_t kIniValueLimit = 10239;

// The value of `key` in `section`: blanks trimmed, one pair of matching quotes (' or ")
// around it removed, then cut to kIniValueLimit bytes without splitting a character.
// Nothing when the section or the key is missing, the key's line has no '=', or the document
// is no text (see IsIniText).
std::optional<std::string> FindIniValue(std::string_view document, std::string_view section,
                                        std::string_view key);

// What a read gives for a missing key: the fallback without its trailing spaces and without
// one pair of matching quotes around it, cut as a value is.
std::string IniFallbackValue(std::string_view fallback);

// The document with `key` in `section` set to `value`, every other byte as it was: an
// existing key gets the new value in its own line, a new key goes after the last non-blank
// line of its section, a new section goes at the end. New lines end as the document's first
// line does (CR LF in a document without one). A value that would not read back as given
// (blanks at an end, or quotes around it) is written inside double quotes.
// Nothing when the write would break the document's structure: a line break anywhere, an
// empty section or key name, ']' in the section, '=' in the key or a key starting with ';'
// or '['; nor when the document is no text (see IsIniText), which GBK lines would corrupt;
// nor when the document would then read in another encoding: bytes that are not UTF-8 in a
// UTF-8 document, or text that would make a GBK document read as UTF-8.
std::optional<std::string> SetIniValue(std::string_view document, std::string_view section,
                                       std::string_view key, std::string_view value);

}  // namespace morvane
