/*
 * Runs IniRead, IniReadKeys, IniWrite and IniWriteKeys against real files in a temporary
 * directory. Names and values are passed as UTF-8, while the tests prepare and compare raw bytes
 * on disk, which are GBK unless the file opens with a UTF-8 mark. Two rules recur: the calls for
 * several keys must match the same calls made one at a time, and a write that returns false must
 * leave the disk as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "runtime/ini.h"
#include "tests/ini/ini_test_support.h"

namespace morvane {
namespace {

// The path is built from the directory, and members are initialised in the order they are
// declared, so the directory has to come first. Only the name is prepared; a test that needs the
// file writes it itself.
class IniFileTest : public ::testing::Test {
  protected:
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
};

// The third write changes the first key in place, so the order of the lines stays that of the
// first two writes.
TEST_F(IniFileTest, NamesAndValuesAreGbkOnDisk) {
    EXPECT_TRUE(IniWrite(path, "颜色配置", "边框颜色", "16777215"));
    EXPECT_TRUE(IniWrite(path, "颜色配置", "时间字体颜色", "红"));
    EXPECT_TRUE(IniWrite(path, "颜色配置", "边框颜色", "0"));
    EXPECT_EQ(ReadBytes(path), Gbk("[颜色配置]\r\n边框颜色=0\r\n时间字体颜色=红\r\n"));
    EXPECT_EQ(IniRead(path, "颜色配置", "时间字体颜色", "255"), "红");
}

// The quotes preserve the blank after 蓝, and a key with nothing after '=' gives "" rather than the
// fallback "0".
TEST_F(IniFileTest, ReadsAFileWrittenByHand) {
    WriteBytes(path, Gbk("; 颜色\n[颜色配置]\n  边框颜色 = \"蓝 \"\n日字体颜色=\n"));
    EXPECT_EQ(IniRead(path, "颜色配置", "边框颜色", "0"), "蓝 ");
    EXPECT_EQ(IniRead(path, "颜色配置", "日字体颜色", "0"), "");
}

// Results come back in the order of the keys. The fallback "255  " loses its trailing spaces here
// as in IniRead, and a key that GBK lacks cannot stand in a GBK file, so it gets its fallback.
TEST_F(IniFileTest, SeveralKeysReadAsEachWouldAlone) {
    const std::vector<IniKey> keys = {
        {"边框颜色", "0"}, {"日字体颜色", "7"}, {"缺少", "255  "}, {"😀", "fb"}};
    EXPECT_EQ(IniReadKeys(path, "颜色配置", keys),
              (std::vector<std::string>{"0", "7", "255", "fb"}))
        << "no file";
    WriteBytes(path, Gbk("[颜色配置]\r\n边框颜色=12abc\r\n日字体颜色=\r\n"));
    const std::vector<std::string> values = IniReadKeys(path, "颜色配置", keys);
    // The loop below indexes values by the positions of keys, so the sizes must agree before it
    // runs.
    ASSERT_EQ(values.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(values[i], IniRead(path, "颜色配置", keys[i].key, keys[i].fallback)) << i;
    }
    // Fixed results as well, so that the two readers cannot pass by being wrong in the same way.
    // Text such as 12abc is returned whole, not parsed as a number.
    EXPECT_EQ(values[0], "12abc");
    EXPECT_EQ(values[1], "");
}

TEST_F(IniFileTest, FallsBackOnlyForAMissingFileSectionOrKey) {
    const struct {
        const char* name;
        std::optional<std::string> file;
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"no file", std::nullopt, "s", "k", "255"},
        {"no section", "[t]\r\nk=1\r\n", "s", "k", "255"},
        {"no key", "[s]\r\nj=1\r\n", "s", "k", "255"},
        {"empty value", "[s]\r\nk=\r\n", "s", "k", ""},
        {"value", "[s]\r\nk=12abc\r\n", "s", "k", "12abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left; removing a file that is not there is no error.
        std::filesystem::remove(PathFromUtf8(path));
        if (c.file) {
            WriteBytes(path, *c.file);
        }
        EXPECT_EQ(IniRead(path, c.section, c.key, "255  "), c.expected);
        // Reading must not create the file.
        EXPECT_EQ(std::filesystem::exists(PathFromUtf8(path)), c.file.has_value());
    }
}

// In a GBK file such text is refused whether it is the section, the key or the value, and no file
// appears. As a fallback it comes back unchanged, trailing space included, whereas "255  " is
// trimmed.
TEST_F(IniFileTest, TextThatGbkLacksIsNeverWritten) {
    EXPECT_FALSE(IniWrite(path, "s", "😀", "1"));
    EXPECT_FALSE(IniWrite(path, "😀", "k", "1"));
    EXPECT_FALSE(IniWrite(path, "s", "k", "😀"));
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(path)));
    WriteBytes(path, "[s]\r\nk=1\r\n");
    EXPECT_EQ(IniRead(path, "s", "😀", "fb"), "fb");
    EXPECT_EQ(IniRead(path, "s", "k2", "😀 "), "😀 ");
}

// The first value would start a new section in the middle of the file, and the second name holds a
// ']'.
TEST_F(IniFileTest, ARefusedWriteChangesNothing) {
    const std::string before = "[s]\nk=1\n";
    WriteBytes(path, before);
    EXPECT_FALSE(IniWrite(path, "s", "k", "2\n[t]"));
    EXPECT_FALSE(IniWrite(path, "s]", "k", "2"));
    EXPECT_EQ(ReadBytes(path), before);
}

// The oversized file starts with a perfectly readable key, so getting the fallback shows that its
// size alone rules it out. A read-only file can still be read, but not written.
TEST_F(IniFileTest, AFileThatCannotBeUsedIsNotReplaced) {
    const std::string content = "[s]\r\nk=v\r\n";
    const std::string huge = content + std::string(kIniFileLimit, ';');
    const auto makeReadOnly = [&] {
        WriteBytes(path, content);
        SetReadOnly(path, true);
    };
    const struct {
        const char* name;
        std::function<void()> make;
        const char* read;
    } cases[] = {
        {"larger than the limit", [&] { WriteBytes(path, huge); }, "fallback"},
        {"a folder in its place", [&] { std::filesystem::create_directory(PathFromUtf8(path)); },
         "fallback"},
        {"read-only", makeReadOnly, "v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // For the folder this is the "<folder>" marker, so the later comparison also shows that
        // the folder was not replaced by a file.
        const std::string before = ReadBytes(path);
        EXPECT_EQ(IniRead(path, "s", "k", "fallback"), c.read);
        EXPECT_FALSE(IniWrite(path, "s", "k", "new"));
        EXPECT_EQ(ReadBytes(path), before);
        // Lifted before the removal, since Windows can refuse to delete a read-only file.
        SetReadOnly(path, false);
        std::filesystem::remove_all(PathFromUtf8(path));
    }
}

// The filler brings the file to exactly kIniFileLimit bytes, so the limit itself is still allowed.
// Being all ';', it reads as one comment line.
TEST_F(IniFileTest, AFileAtTheLimitIsUsed) {
    const std::string content = "[s]\r\nk=v\r\n";
    WriteBytes(path, content + std::string(kIniFileLimit - content.size(), ';'));
    EXPECT_EQ(IniRead(path, "s", "k", "fallback"), "v");
}

// The read-only file makes a real write fail, as the second call shows, so the success of the
// first means that nothing was written. The names match despite their case.
TEST_F(IniFileTest, AnUnchangedValueNeedsNoWrite) {
    WriteBytes(path, "[s]\r\nk=1\r\n");
    SetReadOnly(path, true);
    EXPECT_TRUE(IniWrite(path, "S", "K", "1"));
    EXPECT_FALSE(IniWrite(path, "s", "k", "2"));
    EXPECT_EQ(ReadBytes(path), "[s]\r\nk=1\r\n");
}

// Repeated keys and case count as in single writes: the later 边框颜色 wins but keeps the earlier
// line. With no file the section ends up as 边框颜色=3, 日字体颜色=-2, an empty 新, and K=" 4 " with quotes
// to keep its blanks. Where k=0 exists, K changes that line.
TEST_F(IniFileTest, SeveralKeysAreWrittenAsEachWouldBeInTurn) {
    const std::vector<IniEntry> entries = {
        {"边框颜色", "1"}, {"日字体颜色", "-2"}, {"新", ""}, {"边框颜色", "3"}, {"K", " 4 "}};
    const struct {
        const char* name;
        std::optional<std::string> file;
    } cases[] = {
        {"no file", std::nullopt},
        {"empty file", ""},
        {"other sections around", "; c\n[其他]\n边框颜色=9\n\n[颜色配置]\nk=0\n\n[后]\nx=1\n"},
        {"keys in another order", "[颜色配置]\r\n日字体颜色=5\r\n边框颜色\r\n"},
        {"second section of the name", "[颜色配置]\r\n[颜色配置]\r\n边框颜色=8\r\n"},
        {"no final line ending", "[颜色配置]\r\nk=0"},
    };
    const std::string oneByOne = directory.File("one-by-one.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(PathFromUtf8(path));
        std::filesystem::remove(PathFromUtf8(oneByOne));
        if (c.file) {
            // The rows are UTF-8 literals, so both copies are converted to the same GBK bytes
            // before either is written to.
            WriteBytes(path, Gbk(*c.file));
            WriteBytes(oneByOne, Gbk(*c.file));
        }
        for (const IniEntry& entry : entries) {
            ASSERT_TRUE(IniWrite(oneByOne, "颜色配置", entry.key, entry.value));
        }
        EXPECT_TRUE(IniWriteKeys(path, "颜色配置", entries));
        EXPECT_EQ(ReadBytes(path), ReadBytes(oneByOne));
    }
}

// Each list also holds entries that would be accepted alone, before or after the bad one, so a
// partial write would show in the bytes.
TEST_F(IniFileTest, SeveralKeysAreWrittenAllOrNone) {
    const struct {
        const char* name;
        std::vector<IniEntry> entries;
    } refused[] = {
        {"a value GBK lacks, last", {{"a", "1"}, {"b", "2"}, {"c", "😀"}}},
        {"a line break in a value", {{"a", "1"}, {"b", "2\n[t]"}, {"c", "3"}}},
        {"a key that reads as another", {{"a=b", "1"}, {"c", "2"}}},
    };
    for (const std::optional<std::string>& before :
         {std::optional<std::string>(), std::optional<std::string>("[s]\na=0\n")}) {
        for (const auto& c : refused) {
            SCOPED_TRACE(std::string(c.name) + (before ? ", over a file" : ", no file"));
            std::filesystem::remove(PathFromUtf8(path));
            if (before) {
                WriteBytes(path, *before);
            }
            EXPECT_FALSE(IniWriteKeys(path, "s", c.entries));
            // ReadBytes returns "<missing>" when there is no file, so one comparison covers both
            // starting states.
            EXPECT_EQ(ReadBytes(path), before.value_or("<missing>"));
        }
    }
    std::filesystem::remove(PathFromUtf8(path));
    EXPECT_TRUE(IniWriteKeys(path, "s", {})) << "nothing to write";
    EXPECT_EQ(ReadBytes(path), "<missing>") << "and nothing made";
}

// A file pushed past the limit would read as unreadable from then on, and refuse every write.
TEST_F(IniFileTest, AWriteThatWouldPassTheLimitIsRefused) {
    // The filler leaves room for exactly the five bytes of "j=1\r\n". "j=12\r\n" takes six and
    // would pass the limit by one, so it is refused, and the change to k in the same list is
    // dropped with it. The filler stands above the section so that the new key lands at the end of
    // the file.
    const std::string head = "[s]\r\nk=v\r\n";
    const std::string added = "j=1\r\n";
    const std::string filler(kIniFileLimit - head.size() - added.size() - 2, ';');
    const std::string nearLimit = filler + "\r\n" + head;
    WriteBytes(path, nearLimit);
    EXPECT_FALSE(IniWrite(path, "s", "j", "12"));
    EXPECT_FALSE(IniWriteKeys(path, "s", {{"k", "w"}, {"j", "12"}}));
    EXPECT_EQ(ReadBytes(path), nearLimit);
    EXPECT_EQ(IniRead(path, "s", "k", "fallback"), "v");

    EXPECT_TRUE(IniWrite(path, "s", "j", "1")) << "up to the limit itself";
    EXPECT_EQ(ReadBytes(path).size(), kIniFileLimit);
    EXPECT_EQ(IniRead(path, "s", "j", "fallback"), "1");
}

// As a text editor saves "UTF-8": names and values are UTF-8 after the mark, which stays.
TEST_F(IniFileTest, AFileWithAUtf8MarkIsReadAndWrittenAsUtf8) {
    // The stray byte FF reads as U+FFFD, yet writing other keys leaves the byte itself in the
    // file, because lines that are not edited are kept as they are. 😀 can be written here, unlike
    // in a GBK file.
    const std::string mark = "\xEF\xBB\xBF";
    WriteBytes(path, mark + "[颜色配置]\r\n边框颜色=255\r\n备注=😀 \xFF\r\n");
    EXPECT_EQ(IniRead(path, "颜色配置", "边框颜色", "0"), "255");
    EXPECT_EQ(IniRead(path, "颜色配置", "备注", ""), "😀 \uFFFD") << "a byte that is not UTF-8";
    EXPECT_TRUE(IniWriteKeys(path, "颜色配置", {{"边框颜色", "1"}, {"时间字体颜色", "红"}}));
    EXPECT_TRUE(IniWrite(path, "其他", "表情", "😀"));
    EXPECT_FALSE(IniWrite(path, "其他", "k", "\xB0\xA1")) << "GBK bytes are not UTF-8 text";
    EXPECT_EQ(ReadBytes(path), mark +
                                   "[颜色配置]\r\n边框颜色=1\r\n备注=😀 \xFF\r\n时间字体颜色=红\r\n"
                                   "[其他]\r\n表情=😀\r\n");
}

// A write may create the file but not the folder that should hold it.
TEST_F(IniFileTest, NoFileIsMadeInAMissingFolder) {
    const std::string inMissingFolder = directory.File("missing/set.ini");
    EXPECT_FALSE(IniWrite(inMissingFolder, "s", "k", "1"));
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "missing"));
}

}  // namespace
}  // namespace morvane
