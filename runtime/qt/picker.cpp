#include "runtime/qt/picker.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "runtime/backend/colour_palette.h"
#include "runtime/qt/colour.h"
#include "runtime/qt/utf8.h"

namespace morvane {
namespace {

// A square of the colour in a dark outline, so that white shows on a white menu.
QIcon Swatch(Colour colour, const QColor& outline) {
    QPixmap pixmap(16, 16);
    pixmap.fill(ToQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(outline);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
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

// A list of named colours, the current one checked, then the way to any other colour. The
// menu has no parent and the widget is watched while it is open: a handler run meanwhile
// may destroy the window.
void PickerWidget::ShowPopUp() {
    QMenu menu;
    const QColor outline = palette().color(QPalette::Shadow);
    for (const NamedColour& entry : kCommonColours) {
        QAction* action = menu.addAction(Swatch(entry.colour, outline), ToQString(entry.name));
        action->setData(entry.colour);
        action->setCheckable(true);
        action->setChecked(entry.colour == colour_);
        if (action->isChecked()) {
            menu.setActiveAction(action);
        }
    }
    menu.addSeparator();
    const QAction* other = menu.addAction(ToQString(kOtherColour));

    const QPointer<PickerWidget> self(this);
    const QAction* picked = menu.exec(mapToGlobal(rect().bottomLeft()));
    if (!self || !picked) {
        return;
    }
    if (picked == other) {
        ChooseOtherColour();
    } else {
        SetColour(picked->data().toInt());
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
