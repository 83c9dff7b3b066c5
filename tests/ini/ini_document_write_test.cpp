#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ini/ini_document.h"
#include "tests/ini/ini_test_support.h"

namespace morvane {
namespace {

using namespace std::string_literals;

// Both before and after are whole documents, with their line endings spelled out because the
// writer has to keep them.
struct WriteCase {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

// An empty optional equals no string, so an unexpected refusal fails the row as well.
void ExpectWrites(const std::vector<WriteCase>& cases) {
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetIniValue(c.before, c.section, c.key, c.value), c.after);
    }
}

// Everything up to the value stays, including the key's own spelling and the spacing around '=';
// the rest of the line up to its ending is replaced. So "  K = 1  " becomes "  K = v". A bare key
// gains the '=' it lacked, and a missing final line ending stays missing.
TEST(IniDocumentWrite, ReplacesAnExistingValueInItsOwnLine) {
    ExpectWrites({
        {"plain", "[s]\r\nk=1\r\nj=2\r\n", "s", "k", "v", "[s]\r\nk=v\r\nj=2\r\n"},
        {"spacing before the value stays", "[s]\r\n  K = 1  \r\n", "s", "k", "v",
         "[s]\r\n  K = v\r\n"},
        {"empty value", "[s]\r\nk=1\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
        {"value was empty", "[s]\r\nk=\r\n", "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"key without '='", "[s]\r\nk\r\nj=2\r\n", "s", "k", "v", "[s]\r\nk=v\r\nj=2\r\n"},
        {"last line without ending", "[s]\nk=1", "s", "k", "22", "[s]\nk=22"},
        {"first of duplicate keys", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "v",
         "[s]\r\nk=v\r\nk=2\r\n"},
        {"first of duplicate sections", "[s]\r\nk=1\r\n[s]\r\nk=2\r\n", "s", "k", "v",
         "[s]\r\nk=v\r\n[s]\r\nk=2\r\n"},
        {"other sections, comments and blank lines stay",
         "; top\r\n\r\n[a]\r\nk=0\r\n\r\n[s]\r\n;k=c\r\nk=1\r\n\r\n[b]\r\nk=2\r\n", "s", "k", "v",
         "; top\r\n\r\n[a]\r\nk=0\r\n\r\n[s]\r\n;k=c\r\nk=v\r\n\r\n[b]\r\nk=2\r\n"},
        {"keys above any section are not the section's", "k=0\r\n[s]\r\nk=1\r\n", "s", "k", "v",
         "k=0\r\n[s]\r\nk=v\r\n"},
        {"trailing blanks go with the old value", "[s]\r\nk = 1 \r\n", "s", "k", "2",
         "[s]\r\nk = 2\r\n"},
    });
}

// The new line goes before the section's trailing blank lines, which keeps them as the gap before
// the next header; a comment counts as non-blank. It takes the document's own line ending, or CR
// LF if there is none yet. An unfinished last line is ended first: "[s]\nk=1" becomes
// "[s]\nk=1\nj=v\n".
TEST(IniDocumentWrite, AppendsANewKeyAfterTheLastNonBlankLineOfItsSection) {
    ExpectWrites({
        {"before blank lines and the next section", "[s]\r\nk=1\r\n\r\n[t]\r\nx=2\r\n", "s", "j",
         "v", "[s]\r\nk=1\r\nj=v\r\n\r\n[t]\r\nx=2\r\n"},
        {"after a comment", "[s]\r\nk=1\r\n; end\r\n\r\n", "s", "j", "v",
         "[s]\r\nk=1\r\n; end\r\nj=v\r\n\r\n"},
        {"under a bare header", "[s]\r\n\r\n[t]\r\n", "s", "j", "v", "[s]\r\nj=v\r\n\r\n[t]\r\n"},
        {"header without ending", "[s]", "s", "j", "v", "[s]\r\nj=v\r\n"},
        {"last line without ending, LF file", "[s]\nk=1", "s", "j", "v", "[s]\nk=1\nj=v\n"},
        {"CR file", "[s]\rk=1\r", "s", "j", "v", "[s]\rk=1\rj=v\r"},
        {"matched without case", "[S]\r\nK=1\r\n", "s", "j", "v", "[S]\r\nK=1\r\nj=v\r\n"},
        {"into the first of duplicate sections", "[s]\r\nk=1\r\n[s]\r\nj=1\r\n", "s", "j", "2",
         "[s]\r\nk=1\r\nj=2\r\n[s]\r\nj=1\r\n"},
        {"a comment is not the key", "[s]\r\n;k=1\r\n", "s", "k", "v", "[s]\r\n;k=1\r\nk=v\r\n"},
        {"names are written trimmed", "[s]\r\n", " s ", " j\t", "v", "[s]\r\nj=v\r\n"},
    });
}

// No blank line is added before the header, and those already there stay. An unfinished last line
// must be ended first, or the header would run on from its text.
TEST(IniDocumentWrite, AppendsANewSectionAtTheEnd) {
    ExpectWrites({
        {"from nothing", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"after blank lines", "[a]\nk=1\n\n", "s", "k", "v", "[a]\nk=1\n\n[s]\nk=v\n"},
        {"last line without ending", "[a]\r\nk=1", "s", "k", "v", "[a]\r\nk=1\r\n[s]\r\nk=v\r\n"},
        {"single line without ending", "; note", "s", "k", "v", "; note\r\n[s]\r\nk=v\r\n"},
        {"keys above any section", "k=1\r\n", "s", "k", "v", "k=1\r\n[s]\r\nk=v\r\n"},
        {"header without bracket is none", "[s\r\n", "s", "k", "v", "[s\r\n[s]\r\nk=v\r\n"},
    });
}

// A section name whose last character has ']' as its second byte is accepted, as that byte closes
// nothing. Keys that differ only in such a second byte are two keys, so the new one is appended
// and the old one kept.
TEST(IniDocumentWrite, GbkNamesStayWholeCharacters) {
    const std::string hook = Gbk("乚");                      // 81 5D, second byte ']'
    const std::string upper = Gbk("丄"), lower = Gbk("乤");  // 81 41 and 81 61
    ExpectWrites({
        {"colour section from nothing", "", Gbk("颜色配置"), Gbk("边框颜色"), "0",
         Gbk("[颜色配置]\r\n边框颜色=0\r\n")},
        {"section ending in trail byte ']'", "", hook, "k", "v", "[" + hook + "]\r\nk=v\r\n"},
        {"existing section ending in trail byte ']'", "[" + hook + "]\r\nk=1\r\n", hook, "k", "v",
         "[" + hook + "]\r\nk=v\r\n"},
        {"trail letters differ", "[s]\r\n" + upper + "=1\r\n", "s", lower, "2",
         "[s]\r\n" + upper + "=1\r\n" + lower + "=2\r\n"},
    });
}

// A document that is only the mark counts as empty: the header follows the mark directly, with CR
// LF endings.
TEST(IniDocumentWrite, AUtf8DocumentStaysUtf8AndKeepsItsMark) {
    const std::string mark = "\xEF\xBB\xBF";
    ExpectWrites({
        {"replace", mark + "[颜色配置]\r\n边框颜色=1\r\n", "颜色配置", "边框颜色", "2",
         mark + "[颜色配置]\r\n边框颜色=2\r\n"},
        {"append a key", mark + "[颜色配置]\n边框颜色=1\n", "颜色配置", "日字体颜色", "3",
         mark + "[颜色配置]\n边框颜色=1\n日字体颜色=3\n"},
        {"a section after the mark alone", mark, "颜色配置", "k", "v",
         mark + "[颜色配置]\r\nk=v\r\n"},
        {"section ending after a character", mark + "[中]\r\nk=1\r\n", "中", "k", "2",
         mark + "[中]\r\nk=2\r\n"},
        {"a character GBK lacks", mark + "[s]\n", "s", "k", "😀", mark + "[s]\nk=😀\n"},
    });
}

// Notepad's UTF-8 has no mark, and gets none.
TEST(IniDocumentWrite, AUtf8DocumentWithoutAMarkStaysSo) {
    ExpectWrites({
        {"replace, CR LF", "[颜色配置]\r\n边框颜色=1\r\n", "颜色配置", "边框颜色", "2",
         "[颜色配置]\r\n边框颜色=2\r\n"},
        {"append a key, LF", "[颜色配置]\n边框颜色=1\n", "颜色配置", "日字体颜色", "3",
         "[颜色配置]\n边框颜色=1\n日字体颜色=3\n"},
        {"its characters replaced by ASCII", "[s]\r\nk=中\r\n", "s", "k", "1", "[s]\r\nk=1\r\n"},
    });
}

// Bytes that would make the document read in the other encoding: every other line would change
// its meaning, or stop reading.
TEST(IniDocumentWrite, RefusesWhatWouldChangeTheEncoding) {
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        std::string document, section, key, value;
    } cases[] = {
        {"GBK into UTF-8", "[颜色配置]\r\n", "颜色配置", "k", Gbk("红")},
        {"a stray byte into UTF-8 with a mark", mark + "[s]\r\n", "s", "k", "\x81"},
        {"UTF-8 into ASCII, which is GBK", "[s]\r\n", "s", "中", "v"},
        {"the GBK text that keeps UTF-8 away replaced", "[s]\r\nk=" + Gbk("红") + "\r\nj=中\r\n",
         "s", "k", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetIniValue(c.document, c.section, c.key, c.value), std::nullopt);
    }
}

// The reader trims blanks and strips one matching pair of quotes, so a value with outer blanks or
// its own pair needs an extra pair to survive. 'v' is stored as "'v'" and loses only the outer
// quotes on reading.
TEST(IniDocumentWrite, QuotesAValueThatWouldNotReadBackAsGiven) {
    ExpectWrites({
        {"leading blank", "", "s", "k", " v", "[s]\r\nk=\" v\"\r\n"},
        {"trailing tab", "", "s", "k", "v\t", "[s]\r\nk=\"v\t\"\r\n"},
        {"quoted already", "", "s", "k", "'v'", "[s]\r\nk=\"'v'\"\r\n"},
        {"a lone quote needs none", "", "s", "k", "\"", "[s]\r\nk=\"\r\n"},
        {"unmatched quotes need none", "", "s", "k", "\"v'", "[s]\r\nk=\"v'\r\n"},
    });
}

// The values sit on the edges of the reader's rules: blanks at either end, quotes matched and
// unmatched, lone GBK lead bytes, and a value exactly at the limit, beyond which the reader would
// cut it.
TEST(IniDocumentWrite, EveryValueReadsBackAsWritten) {
    const std::string values[] = {
        "",      " ",     "  a b  ",   "\"",     "'",
        "\"\"",  "\"a\"", "'a'",       "\"a'",   "a=b",
        ";a",    "[a]",   Gbk("红色"), "\x81",   "\x1A",
        "a\x81", "\tx",   "x\v",       "\"a\" ", std::string(kIniValueLimit, 'z'),
    };
    // These take the writer down its different paths in turn: a new section, a replaced value, a
    // key appended after an unfinished line, and a bare key that needs '='.
    const std::string documents[] = {"", "[s]\r\nk=old\r\n", "[s]\nj=1", "[s]\r\nk\r\n"};
    for (const std::string& document : documents) {
        for (const std::string& value : values) {
            SCOPED_TRACE(document + " <- " + value.substr(0, 20));
            const auto written = SetIniValue(document, "s", "k", value);
            // This has to stop the test, because the next line dereferences the optional.
            ASSERT_TRUE(written.has_value());
            EXPECT_EQ(FindIniValue(*written, "s", "k"), value);
        }
    }
}

// Written as given, most of these would read back as something else. The value "1\nj=2" would add
// a second key, "a=b" would become key a, and ";k" a comment. After "s\x81" the closing bracket
// would be taken as a second byte, leaving no header. Documents that are UTF-16 or hold a NUL,
// from which the reader gets no value, are not edited either.
TEST(IniDocumentWrite, RefusesWhatWouldBreakTheStructure) {
    const struct {
        const char* name;
        std::string document, section, key, value;
    } cases[] = {
        {"LF in the value", "[s]\r\nk=1\r\n", "s", "k", "1\nj=2"},
        {"CR in the value", "[s]\r\nk=1\r\n", "s", "k", "1\r"},
        {"line break in the key", "[s]\r\n", "s", "a\r\nb", "v"},
        {"line break in the section", "", "s\n[t", "k", "v"},
        {"']' in the section", "", "a]b", "k", "v"},
        {"empty section", "k=1\r\n", "", "k", "v"},
        {"blank section", "", " \t", "k", "v"},
        {"empty key", "[s]\r\n", "s", "", "v"},
        {"blank key", "[s]\r\n", "s", "  ", "v"},
        {"'=' in the key", "[s]\r\n", "s", "a=b", "v"},
        {"key starting with ';'", "[s]\r\n", "s", ";k", "v"},
        {"key starting with '['", "[s]\r\n", "s", "[k", "v"},
        {"section ending in a lead byte swallows ']'", "", "s\x81", "k", "v"},
        {"UTF-16 document", "\xFF\xFE[\0s\0]\0"s, "s", "k", "v"},
        {"UTF-16 big-endian document", "\xFE\xFF\0[\0s\0]"s, "s", "k", "v"},
        {"UTF-16 document without a mark", "[\0s\0]\0\r\0\n\0"s, "s", "k", "v"},
        {"document with a NUL byte", "[s]\r\nk=1\r\n\0"s, "s", "k", "2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetIniValue(c.document, c.section, c.key, c.value), std::nullopt) << c.name;
    }
}

}  // namespace
}  // namespace morvane
