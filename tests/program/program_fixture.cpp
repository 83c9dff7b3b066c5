#include "tests/program/program_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "config/colour_scheme.h"
#include "runtime/datetime.h"
#include "runtime/gbk.h"

namespace morvane {

namespace fs = std::filesystem;

void ProgramTest::SetUp() {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    configHome_ = fs::temp_directory_path() / ("morvane-program-" + test);
    fs::remove_all(configHome_);
    fs::create_directories(configHome_);
    setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
}

void ProgramTest::TearDown() {
    QtRuntimeTest::TearDown();
    SetClockForTesting({});
    fs::remove_all(configHome_);
}

void ProgramTest::WriteSetIni(const std::string& utf8) const {
    const fs::path path = ColourSchemePath();
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << Utf8ToGbk(utf8).value();
}

std::optional<std::string> ProgramTest::ReadSetIni() const {
    std::ifstream in(ColourSchemePath(), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return GbkToUtf8(bytes);
}

void ProgramTest::PinClock(double dateTime) const {
    SetClockForTesting([dateTime] { return dateTime; });
}

Colour ColourOf(QRgb pixel) {
    return qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16;
}

int CountPixels(const QImage& image, const QRect& area, Colour colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += ColourOf(image.pixel(x, y)) == colour ? 1 : 0;
        }
    }
    return count;
}

}  // namespace morvane
