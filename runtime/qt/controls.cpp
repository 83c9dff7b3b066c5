#include "runtime/qt/controls.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "runtime/qt/utf8.h"

namespace morvane {

QWidget* CreateLabel(const ComponentLayout& layout, QWidget* parent) {
    auto* label = new QLabel(ToQString(layout.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A caption is not clipped to its rectangle: the label grows to hold the whole text.
    const int width = std::max(layout.rect.width, label->sizeHint().width());
    label->setGeometry(layout.rect.x, layout.rect.y, width, layout.rect.height);
    return label;
}

QWidget* CreateSeparator(const ComponentLayout& layout, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    line->setGeometry(layout.rect.x, layout.rect.y, layout.rect.width, layout.rect.height);
    return line;
}

QWidget* CreatePushButton(const ComponentLayout& layout, Window& window, QWidget* parent) {
    // Outside a dialog no push button is a default one: Enter presses nothing.
    auto* button = new QPushButton(ToQString(layout.text), parent);
    button->setGeometry(layout.rect.x, layout.rect.y, layout.rect.width, layout.rect.height);
    if (const WindowHandler onClick = layout.onClick) {
        QObject::connect(button, &QPushButton::clicked, button,
                         [onClick, &window] { onClick(window); });
    }
    return button;
}

}  // namespace morvane
