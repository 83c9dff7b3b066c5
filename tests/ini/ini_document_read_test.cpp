#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/ini/ini_document.h"
#include "tests/ini/ini_test_support.h"

namespace morvane {
namespace {

// The expected value is an optional so that a key present with an empty value ("") is told apart
// from one without a value (nullopt).
struct ReadCase {
    const char* name;
    std::string document;
    std::string section;
    std::string key;
    std::optional<std::string> value;  // nothing: the reader falls back
};

// EXPECT_EQ lets the remaining rows run after a failure, and the trace names the failing row.
void ExpectReads(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindIniValue(c.document, c.section, c.key), c.value);
    }
}

// The first '=' ends the key, so "k=a=b;c" yields "a=b;c". An empty section name asks for the keys
// above the first header.
TEST(IniDocumentRead, PresentAndMissing) {
    ExpectReads({
        {"value", "[s]\r\nk=v\r\n", "s", "k", "v"},
        {"empty value is present", "[s]\r\nk=\r\n", "s", "k", ""},
        {"blank value is present", "[s]\r\nk=  \r\n", "s", "k", ""},
        {"key without '=' has no value", "[s]\r\nk\r\n", "s", "k", std::nullopt},
        {"missing key", "[s]\r\nk=v\r\n", "s", "x", std::nullopt},
        {"missing section", "[s]\r\nk=v\r\n", "t", "k", std::nullopt},
        {"empty document", "", "s", "k", std::nullopt},
        {"key of the next section", "[s]\r\n[t]\r\nk=v\r\n", "s", "k", std::nullopt},
        {"value holds '=' and ';'", "[s]\r\nk=a=b;c\r\n", "s", "k", "a=b;c"},
        {"'#' starts no comment", "[s]\r\n#k=1\r\n", "s", "#k", "1"},
        {"comment line is no key", "[s]\r\n;k=1\r\n", "s", ";k", std::nullopt},
        {"indented comment line", "[s]\r\n  ;k=1\r\n", "s", ";k", std::nullopt},
        {"keys above any section", "k=1\r\n[s]\r\nk=2\r\n", "", "k", "1"},
        {"empty key name", "[s]\r\n=1\r\n", "s", "", "1"},
    });
}

// Blanks are trimmed first, then one matching pair of quotes goes: the text after '=' in k= " v "
// is trimmed to the quoted part, and unquoting leaves the inner blanks. A lone quote is no pair,
// so it stays.
TEST(IniDocumentRead, BlanksAndQuotes) {
    ExpectReads({
        {"spaces around key and value", "[s]\r\n  k  =  v v  \r\n", "s", "k", "v v"},
        {"tab, vertical tab, form feed", "[s]\r\n\tk\v=\f v\t\r\n", "s", "k", "v"},
        {"end-of-file mark is blank", "[s]\r\nk=\x1Av\x1A\r\n", "s", "k", "v"},
        {"other controls are not", "[s]\r\nk=\x1Fv\x01\r\n", "s", "k", "\x1Fv\x01"},
        {"ideographic space is not", "[s]\r\nk=" + Gbk("　v　") + "\r\n", "s", "k", Gbk("　v　")},
        {"indented header", "  [s]  \r\nk=v\r\n", "s", "k", "v"},
        {"blanks inside the brackets", "[ s ]\r\nk=v\r\n", "s", "k", "v"},
        {"blanks around the asked names", "[s]\r\nk=v\r\n", " s\t", " k ", "v"},
        {"double quotes", "[s]\r\nk=\"v\"\r\n", "s", "k", "v"},
        {"single quotes", "[s]\r\nk='v'\r\n", "s", "k", "v"},
        {"quotes keep inner blanks", "[s]\r\nk= \" v \" \r\n", "s", "k", " v "},
        {"only one pair goes", "[s]\r\nk=\"\"v\"\"\r\n", "s", "k", "\"v\""},
        {"empty quotes", "[s]\r\nk=\"\"\r\n", "s", "k", ""},
        {"unmatched quotes stay", "[s]\r\nk=\"v'\r\n", "s", "k", "\"v'"},
        {"a lone quote stays", "[s]\r\nk=\"\r\n", "s", "k", "\""},
        {"quote at one end only", "[s]\r\nk=\"v\r\n", "s", "k", "\"v"},
    });
}

// Case must be folded by character, not by byte: folding the bytes of 81 41 would give 81 61 and
// make two different names equal.
TEST(IniDocumentRead, NamesMatchWithoutAsciiCase) {
    // 丄 is 81 41 and 乤 is 81 61: their second bytes are 'A' and 'a'.
    const std::string upper = Gbk("丄"), lower = Gbk("乤");
    ExpectReads({
        {"section and key case", "[SeC]\r\nKeY=v\r\n", "sEc", "kEy", "v"},
        {"GBK name", Gbk("[颜色配置]\r\n边框颜色=1\r\n"), Gbk("颜色配置"), Gbk("边框颜色"), "1"},
        {"trail byte 'A' is no letter", "[s]\r\n" + upper + "=v\r\n", "s", lower, std::nullopt},
        {"trail byte 'a' is no letter", "[s]\r\n" + lower + "=v\r\n", "s", upper, std::nullopt},
        {"same character", "[s]\r\n" + upper + "=v\r\n", "s", upper, "v"},
        {"other letters keep their case", "[s]\r\n" + Gbk("Α") + "=v\r\n", "s", Gbk("α"),
         std::nullopt},
    });
}

// A header closes at its last ']' that is a whole character. In 5B 81 5D 5D the pair 81 5D is
// consumed together, so only the final 5D closes. A line without such a bracket is an ordinary
// line, and the section before it goes on.
TEST(IniDocumentRead, SectionHeaders) {
    // 乚 is 81 5D: its second byte is ']'.
    const std::string hook = Gbk("乚");
    ExpectReads({
        {"text after the bracket", "[s] ; note\r\nk=v\r\n", "s", "k", "v"},
        {"no closing bracket", "[s\r\nk=v\r\n", "s", "k", std::nullopt},
        {"'[' without ']' starts a key", "[s]\r\n[x=1\r\n", "s", "[x", "1"},
        {"which stays in its section", "[s]\r\nk=1\r\n[s\r\nj=2\r\n", "s", "j", "2"},
        {"last bracket closes", "[s]x]\r\nk=v\r\n", "s]x", "k", "v"},
        {"trail byte ']' closes nothing", "[" + hook + "]\r\nk=v\r\n", hook, "k", "v"},
        {"nor does it end the name", "[" + hook + "]\r\nk=v\r\n", "\x81", "k", std::nullopt},
        {"trail byte ']' alone", "[" + hook + "\r\nk=v\r\n", "\x81", "k", std::nullopt},
        {"lone lead byte in a name", "[s]\r\n\x81=v\r\n", "s", "\x81", "v"},
    });
}

// The search ends at the first match, for sections and keys alike. A first "k" without '=' hides a
// later "k=2", and a second [s] is not searched even when the key stands only there.
TEST(IniDocumentRead, FirstOfDuplicatesWins) {
    ExpectReads({
        {"first key", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
        {"first key even without '='", "[s]\r\nk\r\nk=2\r\n", "s", "k", std::nullopt},
        {"first section", "[s]\r\nk=1\r\n[S]\r\nk=2\r\n", "s", "k", "1"},
        {"key only in the second section", "[s]\r\nk=1\r\n[s]\r\nj=2\r\n", "s", "j", std::nullopt},
    });
}

// CR LF counts as one ending, and a CR alone as one too, so "k=a\rb=c" is two keys.
TEST(IniDocumentRead, LineEndings) {
    ExpectReads({
        {"LF", "[s]\nk=v\n", "s", "k", "v"},
        {"lone CR", "[s]\rk=v\r", "s", "k", "v"},
        {"CR inside a line ends it", "[s]\r\nk=a\rb=c\r\n", "s", "b", "c"},
        {"LF CR is two endings", "[s]\n\rk=v\n", "s", "k", "v"},
        {"no ending at the end", "[s]\r\nk=v", "s", "k", "v"},
        {"blank lines between", "[s]\r\n\r\n\r\nk=v\r\n", "s", "k", "v"},
    });
}

// The limit counts bytes. With kIniValueLimit - 1 letters before a two-byte character, the cut
// would fall inside it, so the whole character is dropped and the result is one byte short of the
// limit. The last row expects "x" plus kIniValueLimit - 1 bytes, which are whole pairs only while
// the limit is odd.
TEST(IniDocumentRead, LongValuesAreCutWithoutSplittingCharacters) {
    const std::string a(kIniValueLimit, 'a');
    const std::string middle = Gbk("中");
    const auto document = [](const std::string& value) { return "[s]\r\nk=" + value + "\r\n"; };
    ExpectReads({
        {"at the limit", document(a), "s", "k", a},
        {"one byte over", document(a + "b"), "s", "k", a},
        {"character fits", document(a.substr(2) + middle), "s", "k", a.substr(2) + middle},
        {"character straddles", document(a.substr(1) + middle), "s", "k", a.substr(1)},
        {"quotes go first", document("\"" + a + "b\""), "s", "k", a},
        // After "x" every B0 B0 is one character, so the byte at the limit is a second byte.
        {"pairs counted from the start", document("x" + std::string(kIniValueLimit, '\xB0')), "s",
         "k", "x" + std::string(kIniValueLimit - 1, '\xB0')},
    });
}

// A text editor's "UTF-8": its mark, then UTF-8, whose characters GBK's pairs would misread
// (中 is E4 B8 AD, and AD would take the ']' after it for its second byte).
// A UTF-8 mark, or valid UTF-8 with characters beyond ASCII (as Notepad saves today, with CR LF,
// and as other editors save it, with LF), makes the document UTF-8; anything else is GBK.
TEST(IniDocumentRead, AUtf8MarkOrValidUtf8MakesTheDocumentUtf8) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string a(kIniValueLimit - 2, 'a');
    const std::string gbkComment = "; " + Gbk("红");
    ExpectReads({
        {"colour section", mark + "[颜色配置]\r\n边框颜色=255\r\n", "颜色配置", "边框颜色", "255"},
        {"colour section as Notepad saves it", "[颜色配置]\r\n边框颜色=255\r\n", "颜色配置",
         "边框颜色", "255"},
        {"colour section with LF", "[颜色配置]\n边框颜色=255\n", "颜色配置", "边框颜色", "255"},
        {"']' after a character", mark + "[中]\r\nk=v\r\n", "中", "k", "v"},
        {"']' after a character without the mark", "[中]\r\nk=v\r\n", "中", "k", "v"},
        {"names that differ in a third byte", mark + "[s]\r\n颔=v\r\n", "s", "颜", std::nullopt},
        {"the same bytes beside GBK text", "[中]\r\nk=v\r\n" + gbkComment, "中", "k", std::nullopt},
        {"the mark is not the first key's", mark + "k=v\r\n", "", "k", "v"},
        {"a mark further on is text", "[s]\r\n" + mark + "k=v\r\n", "s", "k", std::nullopt},
        {"cut without splitting a character", mark + "[s]\r\nk=" + a + "中\r\n", "s", "k", a},
    });
}

// A NUL byte is no part of text: the document is UTF-16 without its mark, or no INI file.
TEST(IniDocumentRead, ADocumentWithNulBytesOrAUtf16MarkHoldsNoValue) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after a NUL; a plain literal would end at the first one. A
    // single NUL hides the values of the whole document, even from a section that does not hold
    // it, while the UTF-16 mark is enough without any NUL.
    ExpectReads({
        {"UTF-16 without a mark", "[\0s\0]\0\r\0\n\0k\0=\0v\0"s, "s", "k", std::nullopt},
        {"one NUL after the values", "[s]\r\nk=v\r\n\0"s, "s", "k", std::nullopt},
        {"a NUL in another section", "[t]\r\nj=\0\r\n[s]\r\nk=v\r\n"s, "s", "k", std::nullopt},
        {"UTF-16 with its mark", "\xFF\xFE[s]\r\nk=v\r\n", "s", "k", std::nullopt},
        {"a UTF-8 mark and a NUL", "\xEF\xBB\xBF[s]\r\nk=v\r\n\0"s, "s", "k", std::nullopt},
    });
}

// A fallback is treated differently from a value in a document: only trailing spaces go, while
// leading spaces and tabs stay. Then one matching pair of quotes is removed and the rest is cut to
// the limit, so "q" in quotes followed by two spaces becomes q.
TEST(IniDocumentRead, FallbackAsTheProfileReaderGivesIt) {
    const std::string a(kIniValueLimit, 'a');
    const struct {
        std::string fallback, expected;
    } cases[] = {
        {"16777215", "16777215"},
        {"fb  ", "fb"},
        {"  fb", "  fb"},
        {"fb\t", "fb\t"},
        {"\"q\"  ", "q"},
        {"'q'", "q"},
        {"\"q' ", "\"q'"},
        {"   ", ""},
        {"", ""},
        {a + "b", a},
    };
    // The message shows at most 20 bytes of the fallback, since the last row is longer than the
    // value limit.
    for (const auto& c : cases) {
        EXPECT_EQ(IniFallbackValue(c.fallback), c.expected) << c.fallback.substr(0, 20);
    }
}

}  // namespace
}  // namespace morvane
