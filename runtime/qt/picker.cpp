#include "runtime/qt/picker.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <QWidgetAction>
#include <array>
#include <optional>

#include "runtime/qt/colour.h"

namespace morvane {
namespace {

constexpr Colour Rgb(int red, int green, int blue) {
    return red | (green << 8) | (blue << 16);
}

// The sixteen colours of the classic Windows palette, in two rows.
constexpr std::array kCommonColours = {
    Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
    Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(128, 128, 128),
    Rgb(192, 192, 192), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
    Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255),
};
constexpr int kSwatchesPerRow = 8;
constexpr int kSwatchSize = 16;

// A square of the colour in a dark outline, so that white shows on a white menu.
QPixmap SwatchImage(Colour colour, const QColor& outline) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(ToQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(outline);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

QToolButton* CreateSwatch(Colour colour, QWidget* parent) {
    const QPixmap pixmap = SwatchImage(colour, parent->palette().color(QPalette::Shadow));
    auto* swatch = new QToolButton(parent);
    swatch->setIcon(QIcon(pixmap));
    swatch->setIconSize(pixmap.size());
    swatch->setAutoRaise(true);
    return swatch;
}

}  // namespace

PickerWidget::PickerWidget(const ComponentLayout& layout, QWidget* window) : QWidget(window) {
    setGeometry(layout.rect.x, layout.rect.y, layout.rect.width, layout.rect.height);
}

Colour PickerWidget::GetColour() const {
    return colour_;
}

void PickerWidget::SetColour(Colour colour) {
    colour_ = colour;
    update();
}

void PickerWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    option.initFrom(this);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QRect swatch = field.adjusted(2, 2, -2, -2);
    painter.fillRect(swatch, ToQColor(colour_));
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void PickerWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        ShowPopUp();
    }
}

void PickerWidget::keyPressEvent(QKeyEvent* event) {
    const bool altArrow = (event->modifiers() & Qt::AltModifier) &&
                          (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up);
    if (altArrow || event->key() == Qt::Key_F4 || event->key() == Qt::Key_Space) {
        ShowPopUp();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The pop-up has no parent and the widget is watched while it is open: a handler run
// meanwhile may destroy the window.
void PickerWidget::ShowPopUp() {
    QMenu menu;
    auto* grid = new QWidget(&menu);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(1);
    layout->setContentsMargins(2, 2, 2, 2);
    std::optional<Colour> chosen;
    for (std::size_t i = 0; i < kCommonColours.size(); ++i) {
        const Colour colour = kCommonColours[i];
        QToolButton* swatch = CreateSwatch(colour, grid);
        QObject::connect(swatch, &QToolButton::clicked, &menu, [&chosen, &menu, colour] {
            chosen = colour;
            menu.close();
        });
        layout->addWidget(swatch, static_cast<int>(i) / kSwatchesPerRow,
                          static_cast<int>(i) % kSwatchesPerRow);
    }
    auto* palette = new QWidgetAction(&menu);
    palette->setDefaultWidget(grid);
    menu.addAction(palette);
    menu.addSeparator();
    const QAction* other = menu.addAction(QString::fromUtf8("其他颜色…"));

    const QPointer<PickerWidget> self(this);
    const QAction* picked = menu.exec(mapToGlobal(rect().bottomLeft()));
    if (!self) {
        return;
    }
    if (chosen) {
        SetColour(*chosen);
    } else if (picked == other) {
        ChooseOtherColour();
    }
}

void PickerWidget::ChooseOtherColour() {
    // Owned by the window, so it stays over it and out of the task bar. The dialog's own
    // event loop notices when a handler destroys the window meanwhile.
    const QPointer<QColorDialog> dialog = new QColorDialog(ToQColor(colour_), window());
    dialog->setWindowTitle(QString::fromUtf8("颜色"));
    // Without ShowAlphaChannel every colour chosen is a plain, opaque one.
    const bool chosen = dialog->exec() == QDialog::Accepted;
    if (!dialog) {
        return;
    }
    if (chosen) {
        SetColour(FromQColor(dialog->currentColor()));
    }
    delete dialog;
}

}  // namespace morvane
