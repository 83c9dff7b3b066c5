/*
 * Gives a test a configuration folder and a clock that it can change freely, and undoes both
 * afterwards. The file helpers find set.ini through ColourSchemePath(), so
 * test::StartWithoutSetIni() has to run before them, as SetUp() sees to. Texts are UTF-8 in the
 * tests and GBK on disk.
 */
#include "tests/program/program_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "config/colour_scheme.h"
#include "runtime/text/gbk.h"
#include "runtime/time/datetime.h"

namespace morvane {

namespace fs = std::filesystem;

namespace {

fs::path SetIniPath() {
    return fs::u8path(ColourSchemePath());
}

}  // namespace

void ProgramTest::SetUpTestSuite() {
    test::StartRuntime();
}

void ProgramTest::SetUp() {
    test::StartWithoutSetIni();
}

void ProgramTest::TearDown() {
    test::DestroyAllWindows();
    SetClockForTesting({});
    // Goes before the folder's removal, as it gives a read-only file its write permission back.
    DeleteSetIni();
    test::RemoveSetIni();
}

void ProgramTest::WriteSetIni(const std::string& utf8) const {
    const fs::path path = SetIniPath();
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << Utf8ToGbk(utf8).value();
}

std::optional<std::string> ProgramTest::ReadSetIni() const {
    std::ifstream in(SetIniPath(), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return GbkToUtf8(bytes);
}

void ProgramTest::MakeSetIniReadOnly() const {
    fs::permissions(SetIniPath(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

void ProgramTest::DeleteSetIni() const {
    std::error_code ignored;
    // Without the write permission Windows would refuse the removal. The error code lets a missing
    // file pass, which TearDown() relies on.
    fs::permissions(SetIniPath(), fs::perms::owner_write, fs::perm_options::add, ignored);
    fs::remove(SetIniPath(), ignored);
}

void ProgramTest::PinClock(double dateTime) const {
    SetClockForTesting([dateTime] { return dateTime; });
}

}  // namespace morvane
