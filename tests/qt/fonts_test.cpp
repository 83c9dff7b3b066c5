/*
 * Pins down how the faces and sizes of the layouts become Qt fonts: points to pixels, then face,
 * weight and slant to a family, and last the pixels that the card fonts draw. Families are read
 * through QFontInfo, which tells what Qt really resolved, while QFont just repeats the name asked
 * for. The results depend on the Noto and Liberation fonts being installed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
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

// The cases mark the borders of the choice: weight 600 already counts as bold, 0 does not, the
// face's case is ignored, and an italic goes to the installed font even at 700. A face outside the
// table of Windows names keeps its own family.
TEST_F(FontsTest, WindowsFacesAreDrawnByTheCardFontsInBoldAndByTheInstalledOnesOtherwise) {
    struct Case {
        std::string_view face;
        int weight;
        bool italic;
        std::string_view family;
    };
    for (const Case& c :
         {Case{"黑体", 700, false, "Morvane Hei"},
          Case{"黑体", 400, false, "Noto Sans Mono CJK SC"},
          Case{"宋体", 700, false, "Morvane Song"}, Case{"宋体", 400, false, "Noto Serif CJK SC"},
          Case{"Arial", 700, false, "Morvane Sans"}, Case{"ARIAL", 600, false, "Morvane Sans"},
          Case{"Arial", 700, true, "Liberation Sans"}, Case{"Arial", 400, false, "Liberation Sans"},
          Case{"Arial Narrow", 700, false, "Morvane Sans Narrow"},
          Case{"Arial Narrow", 0, false, "Liberation Sans Narrow"},
          Case{"Liberation Serif", 700, false, "Liberation Serif"}}) {
        const QFont font = ToQFont({std::string(c.face), 37, c.weight, c.italic, false, false});
        const QFontInfo resolved(font);
        EXPECT_EQ(resolved.family().toStdString(), c.family) << c.face << " " << c.weight;
        EXPECT_EQ(resolved.pixelSize(), 37) << c.face;
        EXPECT_EQ(resolved.bold(), c.weight >= 600) << c.face;
        EXPECT_EQ(resolved.italic(), c.italic) << c.face;
    }
}

// The image's fixed size lets two results be compared with ==. The baseline at 170 leaves room
// above it for the largest text, 160 pixels high.
QImage Drawn(const QFont& font, std::string_view text) {
    QImage image(260, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(128, 0, 0));
    painter.drawText(5, 170, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return image;
}

// The card fonts are the installed ones cut down: the card's texts come out pixel for pixel
// as the full fonts draw them, hinting and all.
TEST_F(FontsTest, CardFontsDrawTheCardsTextsAsTheFontsTheyWereCutFrom) {
    struct Case {
        std::string_view face;
        std::string_view family;
        int height;
        std::string_view text;
    };
    for (const Case& c : {Case{"黑体", "Noto Sans Mono CJK SC", 37, "2024年  12月"},
                          Case{"黑体", "Noto Sans Mono CJK SC", 21, "甲辰(龙)年十二月廿九"},
                          Case{"宋体", "Noto Serif CJK SC", 40, "星期日"},
                          Case{"Arial", "Liberation Sans", 53, "23:59:08"},
                          Case{"Arial Narrow", "Liberation Sans Narrow", 160, "31"}}) {
        QFont installed{
            QString::fromUtf8(c.family.data(), static_cast<qsizetype>(c.family.size()))};
        installed.setPixelSize(c.height);
        installed.setBold(true);
        const QFont card = ToQFont({std::string(c.face), c.height, 700, false, false, false});
        // If both resolved to one family, the comparison below would compare a font with itself
        // and prove nothing.
        ASSERT_NE(QFontInfo(card).family(), QFontInfo(installed).family()) << c.face;
        EXPECT_TRUE(Drawn(card, c.text) == Drawn(installed, c.text)) << c.text;
    }
}

TEST_F(FontsTest, TheDefaultFontsRecordHasThePixelSizeQtGivesIt) {
    const QFont font = QApplication::font();
    // Asked through QFontInfo because QFont::pixelSize() is -1 for a font whose size was set in
    // points.
    EXPECT_EQ(DefaultGuiFont().height, QFontInfo(font).pixelSize());
    EXPECT_EQ(DefaultGuiFont().face, font.family().toStdString());
}

// Whatever the screen's resolution: the panel's scale takes the size on to the screen.
TEST_F(FontsTest, PointsAreCountedAtTheLayoutsResolution) {
    // The same result as for 28 points at 96 dots per inch in the table above.
    EXPECT_EQ(PointsToPixels(28), 37);
}

}  // namespace
}  // namespace morvane
