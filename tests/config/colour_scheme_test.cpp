#include "config/colour_scheme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "runtime/files/file.h"
#include "runtime/ini.h"
#include "runtime/text/utf8.h"
#include "tests/ini/ini_test_support.h"
#include "tests/support/temporary_directory.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

// The nine default lines, as "restore defaults" writes them into a new file.
constexpr const char* kDefaultFile =
    "[颜色配置]\r\n"
    "边框颜色=0\r\n"
    "公历年月背景=0\r\n"
    "公历年月字体颜色=16777215\r\n"
    "农历年月背景=0\r\n"
    "农历年月字体颜色=16777215\r\n"
    "日星期时间背景=16777215\r\n"
    "日字体颜色=0\r\n"
    "星期字体颜色=0\r\n"
    "时间字体颜色=255\r\n";

// Each test gets a set.ini of its own: on Windows the file beside the test executable, which
// is removed before and after; elsewhere a fresh $XDG_CONFIG_HOME.
class ColourSchemeStore : public ::testing::Test {
  protected:
    void SetUp() override {
#ifdef _WIN32
        fs::remove(ColourSchemePath());
#else
        setenv("XDG_CONFIG_HOME", configHome_.path().string().c_str(), 1);
#endif
        path_ = fs::u8path(ColourSchemePath());
    }

    void TearDown() override {
        if (fs::exists(path_)) {
            fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add);
        }
        fs::remove(path_);
    }

    void WriteFile(const std::string& bytes) {
        fs::create_directories(path_.parent_path());
        std::ofstream(path_, std::ios::binary) << bytes;
    }

    std::string ReadFile() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path path_;
#ifndef _WIN32
    TemporaryDirectory configHome_{"morvane-config-"};
#endif
};

TEST_F(ColourSchemeStore, WithoutAFileEveryColourIsItsDefaultAndNothingIsCreated) {
    const ColourScheme defaults{0, 0, 16777215, 0, 16777215, 16777215, 0, 0, 255};
    EXPECT_EQ(DefaultColourScheme(), defaults);
    EXPECT_EQ(LoadColourScheme(), defaults);
    EXPECT_FALSE(fs::exists(path_));
#ifndef _WIN32
    EXPECT_FALSE(fs::exists(path_.parent_path())) << "reading made the config folder";
#endif
}

TEST_F(ColourSchemeStore, RestoringTheDefaultsCreatesExactlyTheNineLinesInOrder) {
    EXPECT_EQ(SaveColourScheme(DefaultColourScheme()), FileProblem::kNone);
    EXPECT_EQ(ReadFile(), Gbk(kDefaultFile));
}

TEST_F(ColourSchemeStore, DamagedValuesReadAsTheirLeadingNumber) {
    WriteFile(
        Gbk("[颜色配置]\r\n"
            "边框颜色=\r\n"
            "公历年月背景=abc\r\n"
            "公历年月字体颜色=0xFF\r\n"
            "农历年月背景=１６７１１６８０\r\n"
            "日星期时间背景=12abc\r\n"
            "日字体颜色=-1\r\n"
            "时间字体颜色=16711680\r\n"));
    const ColourScheme expected{
        0,         // empty: black, not the default
        0,         // abc
        0,         // 0xFF
        16711680,  // full-width digits
        16777215,  // missing: the default
        12,        // 12abc
        -1,        // passed on unchecked
        0,         // missing: the default
        16711680,  // blue
    };
    EXPECT_EQ(LoadColourScheme(), expected);
}

TEST_F(ColourSchemeStore, ASaveWritesCleanDecimalAndEveryKeyAndKeepsAllElse) {
    WriteFile(
        Gbk("; my colours\n"
            "[其他]\n"
            "边框颜色=99\n"
            "\n"
            "[颜色配置]\n"
            "日星期时间背景=12abc\n"
            "自定义=保留\n"
            "\n"
            "[末尾]\n"
            "x=1\n"));
    ColourScheme scheme = LoadColourScheme();
    EXPECT_EQ(scheme.dayBackground, 12);
    scheme.borderColour = -5;
    EXPECT_EQ(SaveColourScheme(scheme), FileProblem::kNone);
    EXPECT_EQ(ReadFile(), Gbk("; my colours\n"
                              "[其他]\n"
                              "边框颜色=99\n"
                              "\n"
                              "[颜色配置]\n"
                              "日星期时间背景=12\n"
                              "自定义=保留\n"
                              "边框颜色=-5\n"
                              "公历年月背景=0\n"
                              "公历年月字体颜色=16777215\n"
                              "农历年月背景=0\n"
                              "农历年月字体颜色=16777215\n"
                              "日字体颜色=0\n"
                              "星期字体颜色=0\n"
                              "时间字体颜色=255\n"
                              "\n"
                              "[末尾]\n"
                              "x=1\n"));
    EXPECT_EQ(LoadColourScheme(), scheme);
}

TEST_F(ColourSchemeStore, ASavedSchemeLoadsBackUnchanged) {
    const ColourScheme scheme{1, 2, 3, 16777215, INT32_MIN, INT32_MAX, 65280, 16711680, 255};
    EXPECT_EQ(SaveColourScheme(scheme), FileProblem::kNone);
    EXPECT_EQ(LoadColourScheme(), scheme);
}

// The card loads the scheme every second, and a file left alone is read again only when it
// shows another identity: each way of changing it shows at the next load all the same.
TEST_F(ColourSchemeStore, EveryChangeOfAFileAtRestShowsAtTheNextLoad) {
    const std::string file = Utf8FromPath(path_);
    const auto border = [] { return LoadColourScheme().borderColour; };
    WriteFile(Gbk("[颜色配置]\r\n边框颜色=111\r\n"));
    DateBack(file);
    ASSERT_EQ(border(), 111);
    WriteFile(Gbk("[颜色配置]\r\n边框颜色=222\r\n"));
    EXPECT_EQ(border(), 222) << "an edit in place of the same size";

    DateBack(file);
    ASSERT_EQ(border(), 222);
    ASSERT_TRUE(ReplaceFileContents(file, Gbk("[颜色配置]\r\n边框颜色=333\r\n")));
    EXPECT_EQ(border(), 333) << "another program's save, renamed over it";

    DateBack(file);
    ASSERT_EQ(border(), 333);
    ColourScheme saved = DefaultColourScheme();
    saved.borderColour = 444;
    ASSERT_EQ(SaveColourScheme(saved), FileProblem::kNone);
    EXPECT_EQ(LoadColourScheme(), saved) << "a save by the settings window";

    DateBack(file);
    ASSERT_EQ(border(), 444);
    fs::remove(path_);
    EXPECT_EQ(LoadColourScheme(), DefaultColourScheme()) << "a file that is gone";
}

TEST_F(ColourSchemeStore, AReadOnlyFileIsLeftAsItWasAndStillReads) {
    const std::string before = Gbk("[颜色配置]\r\n时间字体颜色=16711680\r\n");
    WriteFile(before);
    fs::permissions(path_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(SaveColourScheme(DefaultColourScheme()), FileProblem::kReadOnly);
    EXPECT_EQ(ReadFile(), before);
    EXPECT_EQ(LoadColourScheme().timeTextColour, 16711680);
}

// A set.ini that a text editor saved as UTF-8 keeps the user's colours and its encoding: with
// the byte-order mark, as Notepad saved it until 2019; without it and with CR LF, as it saves
// it today; without it and with LF, as editors elsewhere save it.
TEST_F(ColourSchemeStore, AUtf8FileKeepsItsColoursAndItsEncoding) {
    const struct {
        const char* name;
        std::string mark;
        std::string ending;
    } forms[] = {
        {"with the mark", "\xEF\xBB\xBF", "\r\n"},
        {"Notepad's, without the mark", "", "\r\n"},
        {"without the mark, LF", "", "\n"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        const auto lines = [&](std::initializer_list<std::string> texts) {
            std::string document = form.mark;
            for (const std::string& text : texts) {
                document += text + form.ending;
            }
            return document;
        };
        WriteFile(lines({"; 我的", "[颜色配置]", "边框颜色=255", "时间字体颜色=16711680"}));
        ColourScheme scheme = LoadColourScheme();
        EXPECT_EQ(scheme.borderColour, 255);
        EXPECT_EQ(scheme.timeTextColour, 16711680);
        scheme.borderColour = 65280;
        EXPECT_EQ(SaveColourScheme(scheme), FileProblem::kNone);
        EXPECT_EQ(ReadFile(),
                  lines({"; 我的", "[颜色配置]", "边框颜色=65280", "时间字体颜色=16711680",
                         "公历年月背景=0", "公历年月字体颜色=16777215", "农历年月背景=0",
                         "农历年月字体颜色=16777215", "日星期时间背景=16777215", "日字体颜色=0",
                         "星期字体颜色=0"}));
        EXPECT_EQ(LoadColourScheme(), scheme);
    }
}

// A file without a byte-order mark is UTF-8 when it is valid UTF-8: the GBK that the card writes
// must never be, or a set.ini of its own would read as UTF-8 and lose its colours.
TEST_F(ColourSchemeStore, TheNamesInGbkAreNeverValidUtf8) {
    EXPECT_FALSE(IsValidUtf8(Gbk(kColourSection)));
    for (const ColourField& field : kColourFields) {
        EXPECT_FALSE(IsValidUtf8(Gbk(field.key))) << field.key;
    }
}

// The file would pass the size limit after the first few keys: nothing of the save is kept.
TEST_F(ColourSchemeStore, ASaveThatWouldMakeTheFileUnreadableIsRefusedWhole) {
    const std::string head = Gbk("[颜色配置]\r\n时间字体颜色=16711680\r\n");
    const std::string before = head + std::string(kIniFileLimit - head.size() - 40, ';');
    WriteFile(before);
    EXPECT_EQ(SaveColourScheme(DefaultColourScheme()), FileProblem::kTooLarge);
    EXPECT_EQ(ReadFile(), before);
    EXPECT_EQ(LoadColourScheme().timeTextColour, 16711680);
}

// A killed save leaves its temporary file; the next save removes it even when it writes
// nothing because the file already holds the scheme.
TEST_F(ColourSchemeStore, ASaveThatChangesNothingStillRemovesWhatAKilledSaveLeft) {
    ASSERT_EQ(SaveColourScheme(DefaultColourScheme()), FileProblem::kNone);
    const fs::path stray = path_.parent_path() / ".set.ini.12.3.tmp";
    std::ofstream(stray, std::ios::binary) << "left by a killed save";
    EXPECT_EQ(SaveColourScheme(DefaultColourScheme()), FileProblem::kNone);
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_EQ(ReadFile(), Gbk(kDefaultFile));
}

// Another program holds set.ini so that it cannot be opened: on Windows an editor, a backup or
// a virus scanner that shares it with nobody; elsewhere anything but a missing file. As root
// no permission keeps a reader out; a link that leads back to itself does.
class HeldFile {
  public:
    explicit HeldFile(const fs::path& path) : path_(path) {
#ifdef _WIN32
        handle_ = CreateFileW(path.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE);
#else
        aside_ = path;
        aside_ += ".aside";
        fs::rename(path, aside_);
        fs::create_symlink(path.filename(), path);
#endif
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
#ifdef _WIN32
    static constexpr FileProblem kSaveRefusal = FileProblem::kHeld;
#else
    static constexpr FileProblem kSaveRefusal = FileProblem::kLinkRefused;
#endif
    ~HeldFile() {
#ifdef _WIN32
        CloseHandle(handle_);
#else
        fs::remove(path_);
        fs::rename(aside_, path_);
#endif
    }

  private:
    fs::path path_;
#ifdef _WIN32
    HANDLE handle_;
#else
    fs::path aside_;
#endif
};

TEST_F(ColourSchemeStore, AFileHeldByAnotherProgramKeepsTheColoursLastRead) {
    WriteFile(Gbk("[颜色配置]\r\n边框颜色=255\r\n"));
    ColourScheme users = DefaultColourScheme();
    users.borderColour = 255;
    ASSERT_EQ(LoadColourScheme(), users);
    {
        HeldFile held(path_);
        EXPECT_EQ(LoadColourScheme(), users) << "while it is held";
        EXPECT_EQ(LoadColourScheme(), users) << "and at the next tick";
        EXPECT_EQ(SaveColourScheme(DefaultColourScheme()), HeldFile::kSaveRefusal);
    }
    EXPECT_EQ(ReadFile(), Gbk("[颜色配置]\r\n边框颜色=255\r\n"));
    WriteFile(Gbk("[颜色配置]\r\n边框颜色=65280\r\n"));
    EXPECT_EQ(LoadColourScheme().borderColour, 65280) << "once it is free again";
    fs::remove(path_);
    EXPECT_EQ(LoadColourScheme(), DefaultColourScheme()) << "a file that is gone";
}

// A file with NUL bytes and no UTF-16 mark is UTF-16 without its mark, or no text at all.
TEST_F(ColourSchemeStore, AFileWithNulBytesShowsTheDefaultsAndIsNeverWritten) {
    using namespace std::string_literals;
    std::string utf16;  // as Windows' Notepad saves "Unicode" without a mark
    for (const char16_t unit : std::u16string_view(u"[颜色配置]\r\n边框颜色=255\r\n")) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    const std::string gbkAndNul = Gbk("[颜色配置]\r\n边框颜色=255\r\n") + "\0"s;
    for (const std::string& before : {utf16, gbkAndNul}) {
        WriteFile(before);
        EXPECT_EQ(LoadColourScheme(), DefaultColourScheme());
        EXPECT_EQ(SaveColourScheme(DefaultColourScheme()), FileProblem::kNotText);
        EXPECT_EQ(ReadFile(), before);
    }
}

// Read every second, a file that cannot be read is told of once, and again only once it has
// been read or fails for another reason.
TEST_F(ColourSchemeStore, AFileThatCannotBeReadIsToldOfOnce) {
    using namespace std::string_literals;
    const std::string utf16 = "\xFF\xFE[\0"s;
    const struct {
        const char* name;
        std::string contents;  // empty: a good file
        int tellings;          // of three loads
    } steps[] = {
        {"a good file", "", 0},       {"UTF-16", utf16, 1},
        {"UTF-16 still", utf16, 0},   {"too large", std::string(kIniFileLimit + 1, ';'), 1},
        {"a good file again", "", 0}, {"UTF-16 again", utf16, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        WriteFile(step.contents.empty() ? Gbk("[颜色配置]\r\n边框颜色=255\r\n") : step.contents);
        testing::internal::CaptureStderr();
        for (int load = 0; load < 3; ++load) {
            LoadColourScheme();
        }
        const std::string told = testing::internal::GetCapturedStderr();
        int lines = 0;
        for (std::size_t at = told.find(ColourSchemePath()); at != std::string::npos;
             at = told.find(ColourSchemePath(), at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, step.tellings) << told;
    }
}

#ifndef _WIN32
TEST_F(ColourSchemeStore, TheFirstSaveMakesTheConfigFolder) {
    EXPECT_EQ(path_, configHome_.path() / "morvane" / "set.ini");
    EXPECT_FALSE(fs::exists(path_.parent_path()));
    EXPECT_EQ(SaveColourScheme(DefaultColourScheme()), FileProblem::kNone);
    EXPECT_EQ(ReadFile(), Gbk(kDefaultFile));
}

// The card run as root, its set.ini a link to the password file (root's own, as all the
// system's files are): the save is refused, and the file keeps every byte.
TEST_F(ColourSchemeStore, AsRootASaveDoesNotGoThroughALinkIntoASystemFile) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "the system's files are root's";
    }
    const fs::path passwd = configHome_.path() / "passwd";
    std::ofstream(passwd, std::ios::binary) << "root:x:0:0:root:/root:/bin/bash\n";
    fs::create_directories(path_.parent_path());
    fs::create_symlink(passwd, path_);
    EXPECT_EQ(SaveColourScheme(DefaultColourScheme()), FileProblem::kLinkRefused);
    std::ifstream in(passwd, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "root:x:0:0:root:/root:/bin/bash\n");
}

TEST_F(ColourSchemeStore, ARelativeConfigHomeIsIgnoredForHomeDotConfig) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(ColourSchemePath(), "/home/someone/.config/morvane/set.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ColourSchemePath(), "/home/someone/.config/morvane/set.ini");
    setenv("HOME", home.c_str(), 1);
}
#endif

}  // namespace
}  // namespace morvane
