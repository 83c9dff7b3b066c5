#include <gtest/gtest.h>

#include <QFontInfo>
#include <string>

#include "runtime/qt/fonts.h"
#include "tests/qt/qt_runtime_fixture.h"

namespace morvane {
namespace {

TEST(PointsToPixelsTest, RoundsAsGdiDoes) {
    struct Case {
        int points, dotsPerInch, pixels;
    };
    for (const Case& c : {Case{28, 96, 37}, Case{16, 96, 21}, Case{120, 96, 160}, Case{30, 96, 40},
                          Case{40, 96, 53}, Case{9, 96, 12}, Case{28, 120, 47}, Case{10, 144, 20},
                          Case{3, 96, 4}, Case{0, 96, 0}}) {
        EXPECT_EQ(PointsToPixels(c.points, c.dotsPerInch), c.pixels)
            << c.points << " pt at " << c.dotsPerInch << " dpi";
    }
}

class FontsTest : public QtRuntimeTest {};

TEST_F(FontsTest, WindowsFacesAreDrawnByTheirInstalledCounterparts) {
    struct Case {
        std::string_view face;
        std::string_view family;
    };
    for (const Case& c : {Case{"黑体", "Noto Sans CJK SC"}, Case{"宋体", "Noto Serif CJK SC"},
                          Case{"Arial", "Liberation Sans"}, Case{"ARIAL", "Liberation Sans"},
                          Case{"Arial Narrow", "Liberation Sans Narrow"},
                          Case{"Liberation Serif", "Liberation Serif"}}) {
        const QFont font = ToQFont({std::string(c.face), 37, 700, false, false, false});
        const QFontInfo resolved(font);
        EXPECT_EQ(resolved.family().toStdString(), c.family) << c.face;
        EXPECT_EQ(resolved.pixelSize(), 37) << c.face;
        EXPECT_TRUE(resolved.bold()) << c.face;
    }
}

TEST_F(FontsTest, TheScreenHasTheResolutionTheLayoutsAreDrawnFor) {
    EXPECT_EQ(PointsToPixels(28), 37);
}

}  // namespace
}  // namespace morvane
