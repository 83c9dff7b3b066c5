/*
 * Checks the Qt backend's labels, separators and colour pickers by what they draw and how they
 * answer keys and clicks, on one small dialog loaded before each test. Looks are judged from
 * grabbed pixels and the real geometry, so a widget that merely stores the right values does not
 * pass. A picker's list and the colour dialog run inside the key press or click that opens them.
 * The tests therefore queue their steps with a zero timer first, and check the result once the
 * opening call has returned.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <algorithm>

#include "runtime/qt/colour.h"
#include "runtime/ui.h"
#include "tests/qt/qt_runtime_fixture.h"

namespace morvane {
namespace {

// The long label's text has sixteen characters in a rectangle 40 wide, so it fits only if the
// backend widens the label past its layout. The static local keeps the returned reference valid
// until the program ends.
const WindowLayout& FormLayout() {
    static const WindowLayout layout = TestDialog(
        "测试_表单", "表单",
        {
            {.name = "标签_短",
             .kind = ComponentKind::Label,
             .rect = {16, 16, 80, 24},
             .text = "外边框背景"},
            {.name = "标签_长",
             .kind = ComponentKind::Label,
             .rect = {16, 48, 40, 24},
             .text = "公历年月字体颜色公历年月字体颜色"},
            {.name = "标签10", .kind = ComponentKind::Separator, .rect = {16, 100, 392, 2}},
            {.name = "颜色选择器_甲",
             .kind = ComponentKind::ColourPicker,
             .rect = {104, 16, 80, 24}},
        },
        {"颜色选择器_甲"});
    return layout;
}

// The bounds start inverted so that the first dark pixel sets all four. If nothing dark is found,
// left stays 10000 and right stays -1, and a label that drew no text fails the checks on its ink.
struct InkBox {
    int left = 10000, right = -1, top = 10000, bottom = -1;
};

// The part of a widget's rendering that is darker than its background.
InkBox DarkPixelsOf(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    InkBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Lightness runs from 0 to 255, so this takes the darker half: the pale edges that
            // antialiasing leaves around a glyph do not widen the box.
            if (image.pixelColor(x, y).lightness() < 128) {
                box = {std::min(box.left, x), std::max(box.right, x), std::min(box.top, y),
                       std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

// A fatal failure in SetUp() makes GoogleTest skip the test's body, so the tests may use window_
// without checking it for null.
class ControlsTest : public QtRuntimeTest {
  protected:
    void SetUp() override {
        window_ = LoadWindow(FormLayout());
        ASSERT_NE(window_, nullptr);
    }
    Window* window_ = nullptr;
};

TEST_F(ControlsTest, LabelsShowTheirWholeTextLeftAlignedAndVerticallyCentred) {
    for (std::string_view name : {"标签_短", "标签_长"}) {
        auto* label = qobject_cast<QLabel*>(ComponentNamed(*window_, name));
        ASSERT_NE(label, nullptr) << name;
        // The short label has room to spare at 80; for the long one this holds only when the label
        // has grown beyond the 40 of its rectangle.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name;
        EXPECT_EQ(label->height(), 24) << name;
        const InkBox ink = DarkPixelsOf(label);
        EXPECT_LE(ink.left, 2) << name;
        // The middle of a 24 pixel high label is 12. Glyphs do not fill their line evenly, hence
        // the tolerance: ink in rows 5 to 18 has its middle at 11.5 and passes.
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 12, 2.5) << name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black)) << name;
    }
}

TEST_F(ControlsTest, LabelsTakeNeitherFocusNorTheMouse) {
    QWidget* label = ComponentNamed(*window_, "标签_短");
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    QWidget& window = dynamic_cast<QWidget&>(*window_);
    // childAt() passes over children that are transparent to the mouse, so null at the label's
    // centre means that a press there reaches the window itself.
    EXPECT_EQ(window.childAt(label->geometry().center()), nullptr);
}

TEST_F(ControlsTest, SeparatorsAreTwoPixelEtchedLines) {
    QWidget* separator = ComponentNamed(*window_, "标签10");
    EXPECT_EQ(separator->geometry(), QRect(16, 100, 392, 2));
    const QImage image = separator->grab().toImage();
    const QColor face = QApplication::palette().color(QPalette::Button);
    // Both ends and a point near the middle of the 392 pixel line, so a line that stops short of
    // its width is caught.
    for (int x : {0, 200, 391}) {
        EXPECT_LT(image.pixelColor(x, 0).lightness(), face.lightness()) << x;  // shadow above
        EXPECT_GT(image.pixelColor(x, 1).lightness(), image.pixelColor(x, 0).lightness()) << x;
    }
}

TEST_F(ControlsTest, PickersStartBlackAndKeepTheColourTheyAreGiven) {
    ColourPicker& picker = window_->Picker("颜色选择器_甲");
    EXPECT_EQ(picker.GetColour(), kBlack);
    // A colour holds red in its lowest byte. 0x123456 is red 0x56, green 0x34 and blue 0x12, three
    // different values, so swapped channels show. The closing 0 checks that black comes back after
    // other colours.
    for (Colour colour : {255, 16777215, 128, 0x123456, 0}) {
        picker.SetColour(colour);
        EXPECT_EQ(picker.GetColour(), colour);
        QWidget* widget = ComponentNamed(*window_, "颜色选择器_甲");
        const QImage image = widget->grab().toImage();
        // This point, a third across and halfway down, has to lie inside the swatch; drawing the
        // picker differently may mean moving it.
        EXPECT_EQ(FromQColor(image.pixelColor(widget->width() / 3, widget->height() / 2)), colour)
            << "the swatch shows " << colour;
    }
}

// The colour an entry of the pop-up list shows in its swatch.
Colour SwatchColour(const QAction* entry) {
    const QImage image = entry->icon().pixmap(16, 16).toImage();
    return FromQColor(image.pixelColor(image.width() / 2, image.height() / 2));
}

// Goes through the list once with the mouse and once with the keyboard. Both rounds start from
// red, so the current entry is index 9 each time, whatever the round before chose.
TEST_F(ControlsTest, AColourChosenFromTheListIsThePickersColour) {
    struct Case {
        bool byKeyboard;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        ColourPicker& picker = window_->Picker("颜色选择器_甲");
        picker.SetColour(255);  // red, the tenth entry
        QWidget* widget = ComponentNamed(*window_, "颜色选择器_甲");
        Colour shown = -1;
        bool currentChecked = false;
        // Has to be queued before the list opens, because the opening call below returns only
        // after the list has closed. The captured locals are still alive then. The ASSERT leaves
        // just this lambda, but currentChecked stays false in that case and fails the test further
        // down.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            const QList<QAction*> entries = menu->actions();
            currentChecked = entries[9]->isChecked() && SwatchColour(entries[9]) == 255 &&
                             !entries[0]->isChecked();
            if (c.byKeyboard) {  // the list opens on the current colour
                // Three steps down from the current entry 9 lead to entry 12; a list that opened
                // without a current entry would end up elsewhere.
                for (int step = 0; step < 3; ++step) {
                    QTest::keyClick(menu, Qt::Key_Down);
                }
                EXPECT_EQ(menu->activeAction(), entries[12]);
                shown = SwatchColour(menu->activeAction());
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                shown = SwatchColour(entries[2]);
                QTest::mouseClick(menu, Qt::LeftButton, {},
                                  menu->actionGeometry(entries[2]).center());
            }
        });
        if (c.byKeyboard) {
            widget->setFocus();
            QTest::keyClick(widget, Qt::Key_Down, Qt::AltModifier);
        } else {
            QTest::mouseClick(widget, Qt::LeftButton);
        }
        EXPECT_TRUE(currentChecked) << c.byKeyboard;
        // The chosen entry must differ from the starting red, or the next check would also hold
        // for a picker that ignored the choice.
        EXPECT_NE(shown, 255) << c.byKeyboard;
        EXPECT_EQ(picker.GetColour(), shown) << c.byKeyboard;
    }
}

TEST_F(ControlsTest, OtherColoursComeFromAColourDialogWithoutAlpha) {
    ColourPicker& picker = window_->Picker("颜色选择器_甲");
    picker.SetColour(255);
    QWidget* widget = ComponentNamed(*window_, "颜色选择器_甲");
    // Starts as the wrong answer, so the test fails if the dialog is not reached.
    bool alphaOffered = true;
    QColor initial;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // Queued before the click on the last entry, so it is already waiting when the modal
        // dialog starts its own loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            alphaOffered = dialog->testOption(QColorDialog::ShowAlphaChannel);
            initial = dialog->currentColor();
            dialog->setCurrentColor(QColor(1, 2, 3));
            dialog->accept();
        });
        QAction* other = menu->actions().last();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(other).center());
    });
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_F4);
    EXPECT_FALSE(alphaOffered);
    EXPECT_EQ(initial, QColor(255, 0, 0));
    // Red 1, green 2 and blue 3 pack to 1 + 512 + 196608 = 197121, with red lowest.
    EXPECT_EQ(picker.GetColour(), 1 + (2 << 8) + (3 << 16));
}

}  // namespace
}  // namespace morvane
