// Our INI engine against the Windows profile functions on the same files: under Wine these are
// Wine's GetPrivateProfileStringA and WritePrivateProfileStringA, in code page 936. Only cases
// where Wine behaves as Windows does are here, and the files that start with a UTF-8 mark,
// which we read and write as Wine does; the INI unit tests cover the rest.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/ini.h"
#include "runtime/ini/ini_document.h"
#include "runtime/text/gbk.h"
#include "tests/ini/ini_test_support.h"

namespace morvane {
namespace {

constexpr DWORD kBufferSize = kIniValueLimit + 1;

std::string WineRead(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& fallback) {
    std::string buffer(kBufferSize, '\0');
    const DWORD length =
        GetPrivateProfileStringA(Gbk(section).c_str(), Gbk(key).c_str(), Gbk(fallback).c_str(),
                                 buffer.data(), kBufferSize, path.c_str());
    buffer.resize(length);
    return GbkToUtf8(buffer);
}

bool WineWrite(const std::string& path, const std::string& section, const std::string& key,
               const std::string& value) {
    return WritePrivateProfileStringA(Gbk(section).c_str(), Gbk(key).c_str(), Gbk(value).c_str(),
                                      path.c_str()) != 0;
}

// The names in a list of NUL-terminated strings ended by one more NUL.
std::vector<std::string> SplitNameList(const std::string& buffer, DWORD length) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start < length;) {
        const std::size_t end = buffer.find('\0', start);
        names.push_back(GbkToUtf8(buffer.substr(start, end - start)));
        start = end + 1;
    }
    return names;
}

std::vector<std::string> WineSectionNames(const std::string& path) {
    std::string buffer(65536, '\0');
    const DWORD length = GetPrivateProfileSectionNamesA(buffer.data(), 65536, path.c_str());
    return SplitNameList(buffer, length);
}

std::vector<std::string> WineKeyNames(const std::string& path, const std::string& section) {
    std::string buffer(65536, '\0');
    const DWORD length = GetPrivateProfileStringA(Gbk(section).c_str(), nullptr, "", buffer.data(),
                                                  65536, path.c_str());
    return SplitNameList(buffer, length);
}

class IniDifferential : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 936u) << "the profile functions must run in code page 936: "
                                     "run it through cmake/run-under-wine.sh";
        // The same path serves our UTF-8 calls and Wine's ANSI ones.
        for (const char c : directory.File("")) {
            ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << directory.File("");
        }
    }

    std::string NewFile(const std::optional<std::string>& content) {
        return NewFileOfBytes(content ? std::optional(Gbk(*content)) : std::nullopt);
    }

    std::string NewFileOfBytes(const std::optional<std::string>& bytes) {
        const std::string path = directory.File("case" + std::to_string(++files_) + ".ini");
        if (bytes) {
            WriteBytes(path, *bytes);
        }
        return path;
    }

    TemporaryDirectory directory;

  private:
    int files_ = 0;
};

struct ReadCase {
    const char* name;
    std::optional<std::string> file;  // UTF-8 text, written as GBK; nothing: no file
    std::string section;
    std::string key;
    std::string fallback = "fallback";
};

TEST_F(IniDifferential, ReadsAgree) {
    const std::string a(kIniValueLimit, 'a');
    const std::string hook = "乚", upper = "丄", lower = "乤";  // second bytes ']', 'A', 'a'
    const std::vector<ReadCase> cases = {
        {"value", "[s]\r\nk=v\r\n", "s", "k"},
        {"empty value", "[s]\r\nk=\r\n", "s", "k"},
        {"blank value", "[s]\r\nk=   \r\n", "s", "k"},
        {"key without '='", "[s]\r\nk\r\n", "s", "k"},
        {"missing key", "[s]\r\nk=v\r\n", "s", "x"},
        {"missing section", "[s]\r\nk=v\r\n", "t", "k"},
        {"missing file", std::nullopt, "s", "k"},
        {"empty file", "", "s", "k"},
        {"key of the next section", "[s]\r\n[t]\r\nk=v\r\n", "s", "k"},
        {"value holds '=' and ';'", "[s]\r\nk=a=b;c\r\n", "s", "k"},
        {"'#' starts no comment", "[s]\r\n#k=1\r\n", "s", "#k"},
        {"comment line between keys", "[s]\r\n; note\r\nk=v\r\n", "s", "k"},
        {"keys above any section", "k=1\r\n[s]\r\nk=2\r\n", "", "k"},
        {"empty key name", "[s]\r\n=1\r\n", "s", ""},
        {"euro sign", "[s]\r\nk=€\r\n", "s", "k"},

        {"spaces around key and value", "[s]\r\n  k  =  v v  \r\n", "s", "k"},
        {"tab, vertical tab, form feed", "[s]\r\n\tk\v=\f v\t\r\n", "s", "k"},
        {"end-of-file mark", "[s]\r\nk=\x1Av\x1A\r\n", "s", "k"},
        {"other controls", "[s]\r\nk=\x1Fv\x01\r\n", "s", "k"},
        {"ideographic space", "[s]\r\nk=　v　\r\n", "s", "k"},
        {"indented header", "  [s]  \r\nk=v\r\n", "s", "k"},
        {"blanks inside the brackets", "[ s ]\r\nk=v\r\n", "s", "k"},
        {"blanks around the asked names", "[s]\r\nk=v\r\n", " s\t", " k "},
        {"double quotes", "[s]\r\nk=\"v\"\r\n", "s", "k"},
        {"single quotes", "[s]\r\nk='v'\r\n", "s", "k"},
        {"quotes keep inner blanks", "[s]\r\nk= \" v \" \r\n", "s", "k"},
        {"only one pair goes", "[s]\r\nk=\"\"v\"\"\r\n", "s", "k"},
        {"empty quotes", "[s]\r\nk=\"\"\r\n", "s", "k"},
        {"unmatched quotes", "[s]\r\nk=\"v'\r\n", "s", "k"},
        {"a lone quote", "[s]\r\nk=\"\r\n", "s", "k"},

        {"ASCII case", "[SeC]\r\nKeY=v\r\n", "sEc", "kEy"},
        {"GBK names", "[颜色配置]\r\n边框颜色=1\r\n", "颜色配置", "边框颜色"},
        {"trail byte 'A' is no letter", "[s]\r\n" + upper + "=v\r\n", "s", lower},
        {"trail byte 'a' is no letter", "[s]\r\n" + lower + "=v\r\n", "s", upper},
        {"Greek keeps its case", "[s]\r\nΑ=v\r\n", "s", "α"},
        {"full-width letters keep their case", "[s]\r\nＡ=v\r\n", "s", "ａ"},
        {"trail byte ']' in a header", "[" + hook + "]\r\nk=v\r\n", hook, "k"},
        {"trail byte ']' closes nothing", "[" + hook + "\r\nk=v\r\n", hook, "k"},
        {"text after the bracket", "[s] ; note\r\nk=v\r\n", "s", "k"},
        {"no closing bracket", "[s\r\nk=v\r\n", "s", "k"},
        {"'[' without ']' starts a key", "[s]\r\n[x=1\r\n", "s", "[x"},
        {"which stays in its section", "[s]\r\nk=1\r\n[s\r\nj=2\r\n", "s", "j"},
        {"last bracket closes", "[s]x]\r\nk=v\r\n", "s]x", "k"},
        {"not the first bracket", "[s]x]\r\nk=v\r\n", "s", "k"},

        {"first key", "[s]\r\nk=1\r\nK=2\r\n", "s", "k"},
        {"first key even without '='", "[s]\r\nk\r\nk=2\r\n", "s", "k"},
        {"first section", "[s]\r\nk=1\r\n[S]\r\nk=2\r\n", "s", "k"},
        {"key only in the second section", "[s]\r\nk=1\r\n[s]\r\nj=2\r\n", "s", "j"},

        {"LF", "[s]\nk=v\n", "s", "k"},
        {"lone CR", "[s]\rk=v\r", "s", "k"},
        {"CR inside a line", "[s]\r\nk=a\rb=c\r\n", "s", "b"},
        {"LF CR", "[s]\n\rk=v\n", "s", "k"},
        {"no ending at the end", "[s]\r\nk=v", "s", "k"},
        {"blank lines", "[s]\r\n\r\n\r\nk=v\r\n", "s", "k"},

        {"value at the limit", "[s]\r\nk=" + a + "\r\n", "s", "k"},
        {"value over the limit", "[s]\r\nk=" + a + "bc\r\n", "s", "k"},
        {"character at the limit", "[s]\r\nk=" + a.substr(2) + "中\r\n", "s", "k"},
        {"quoted value at the limit", "[s]\r\nk=\"" + a.substr(2) + "\"\r\n", "s", "k"},

        {"fallback's trailing spaces", std::nullopt, "s", "k", "255  "},
        {"fallback's trailing tab", std::nullopt, "s", "k", "255\t"},
        {"fallback's leading spaces", "[s]\r\n", "s", "k", "  255"},
        {"fallback's quotes", "[s]\r\n", "s", "k", "\"q\"  "},
        {"empty fallback", "[t]\r\n", "s", "k", ""},
        {"long fallback", std::nullopt, "s", "k", a + "bc"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = NewFile(c.file);
        EXPECT_EQ(IniRead(path, c.section, c.key, c.fallback),
                  WineRead(path, c.section, c.key, c.fallback));
    }
}

struct Write {
    std::string section, key, value;
};

struct WriteCase {
    const char* name;
    std::optional<std::string> file;
    std::vector<Write> writes;
};

// Wine rewrites the whole file (dropping blank lines, spacing and the file's line endings), so
// the files are compared by what both readers find in them, not by their bytes.
void ExpectSameContent(const std::string& ours, const std::string& wines) {
    const std::vector<std::string> sections = WineSectionNames(wines);
    EXPECT_EQ(WineSectionNames(ours), sections);
    for (const std::string& section : sections) {
        SCOPED_TRACE("[" + section + "]");
        const std::vector<std::string> keys = WineKeyNames(wines, section);
        EXPECT_EQ(WineKeyNames(ours, section), keys);
        for (const std::string& key : keys) {
            const std::string expected = WineRead(wines, section, key, "<none>");
            EXPECT_EQ(IniRead(ours, section, key, "<none>"), expected) << key;
            EXPECT_EQ(WineRead(ours, section, key, "<none>"), expected) << key;
        }
    }
}

const std::vector<Write> kDefaultScheme = {
    {"颜色配置", "边框颜色", "0"},
    {"颜色配置", "公历年月背景", "0"},
    {"颜色配置", "公历年月字体颜色", "16777215"},
    {"颜色配置", "农历年月背景", "0"},
    {"颜色配置", "农历年月字体颜色", "16777215"},
    {"颜色配置", "日星期时间背景", "16777215"},
    {"颜色配置", "日字体颜色", "0"},
    {"颜色配置", "星期字体颜色", "0"},
    {"颜色配置", "时间字体颜色", "255"},
};

TEST_F(IniDifferential, WritesAgree) {
    const std::vector<Write>& defaults = kDefaultScheme;
    const std::vector<WriteCase> cases = {
        {"nine colours from nothing", std::nullopt, defaults},
        {"nine colours into an empty file", "", defaults},
        {"nine colours among other content",
         "; mine\r\n[其他]\r\n边框颜色=1\r\n\r\n[颜色配置]\r\n日字体颜色 = 5 "
         "\r\n\r\n[后]\r\nx=1\r\n",
         defaults},
        {"replace", "[s]\r\nk=1\r\nj=2\r\n", {{"s", "k", "v"}}},
        {"replace with spacing", "[s]\r\n  K  =  1  \r\n", {{"s", "k", "v"}}},
        {"append before a blank line", "[s]\r\nk=1\r\n\r\n[t]\r\nx=2\r\n", {{"s", "j", "v"}}},
        {"append after a comment", "[s]\r\nk=1\r\n; end\r\n", {{"s", "j", "v"}}},
        {"new section in an LF file without final ending", "[s]\nk=1", {{"t", "j", "v"}}},
        {"first of duplicate sections", "[s]\r\nk=1\r\n[s]\r\nj=1\r\n", {{"s", "j", "2"}}},
        {"key without '='", "[s]\r\nk\r\nj=2\r\n", {{"s", "k", "v"}}},
        {"case of names", "[S]\r\nK=1\r\n", {{"s", "k", "2"}, {"S", "J", "3"}}},
        {"keys above any section", "k=0\r\n[s]\r\nk=1\r\n", {{"s", "k", "2"}}},
        {"empty value", "[s]\r\nk=1\r\n", {{"s", "k", ""}, {"s", "j", ""}}},
        {"same value", "[s]\r\nk=1\r\n", {{"s", "k", "1"}}},
        {"GBK names with ASCII second bytes",
         "[s]\r\n丄=1\r\n",
         {{"乚", "k", "v"}, {"s", "乤", "2"}, {"乚", "丄", "3"}}},
        {"value with '=' and ';'", std::nullopt, {{"s", "k", "a=b;c"}}},
        {"lone and unmatched quotes", std::nullopt, {{"s", "k", "\""}, {"s", "j", "\"v'"}}},
        {"long value", std::nullopt, {{"s", "k", std::string(12000, 'z')}}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ours = NewFile(c.file);
        const std::string wines = NewFile(c.file);
        for (const Write& w : c.writes) {
            EXPECT_TRUE(IniWrite(ours, w.section, w.key, w.value)) << w.key;
            EXPECT_TRUE(WineWrite(wines, w.section, w.key, w.value)) << w.key;
        }
        ExpectSameContent(ours, wines);
        if (!c.file) {
            EXPECT_EQ(ReadBytes(ours), ReadBytes(wines)) << "a file made from nothing";
        }
    }
}

// A file that starts with a UTF-8 mark, as a text editor's "UTF-8" saves it: UTF-8 after the
// mark, and still so after a write.
TEST_F(IniDifferential, Utf8MarkedFilesAgree) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string file = mark + "[颜色配置]\r\n边框颜色=255\r\n; 我的\r\n[中]\r\nk=v\r\n";
    const std::vector<ReadCase> reads = {
        {"colour", file, "颜色配置", "边框颜色"},
        {"missing colour", file, "颜色配置", "日字体颜色"},
        {"']' after a character", file, "中", "k"},
        {"only the mark", mark, "s", "k"},
    };
    for (const ReadCase& c : reads) {
        SCOPED_TRACE(c.name);
        const std::string path = NewFileOfBytes(c.file);
        EXPECT_EQ(IniRead(path, c.section, c.key, c.fallback),
                  WineRead(path, c.section, c.key, c.fallback));
    }
    for (const std::string& before : {file, mark}) {
        SCOPED_TRACE(before.size());
        const std::string ours = NewFileOfBytes(before);
        const std::string wines = NewFileOfBytes(before);
        std::vector<Write> writes = kDefaultScheme;
        writes.push_back({"中", "k", "新"});
        for (const Write& w : writes) {
            EXPECT_TRUE(IniWrite(ours, w.section, w.key, w.value)) << w.key;
            EXPECT_TRUE(WineWrite(wines, w.section, w.key, w.value)) << w.key;
        }
        ExpectSameContent(ours, wines);
        EXPECT_TRUE(ReadBytes(wines).starts_with(mark)) << ReadBytes(wines);
        EXPECT_TRUE(ReadBytes(ours).starts_with(mark));
        EXPECT_EQ(ReadBytes(ours).find(Gbk("中")), std::string::npos) << "a name written in GBK";
    }
}

}  // namespace
}  // namespace morvane
