#include <QCursor>
#include <QMenu>
#include <QPointer>

#include "runtime/qt/utf8.h"
#include "runtime/qt/window.h"

namespace morvane {

// Built afresh on every call from the layout's commands; the holding entry itself never
// shows. The chosen command runs once the menu has closed, and only if the window is still
// there: a timer handler may have destroyed it while the menu was open.
void WindowWidget::PopUpMenu() {
    if (!layout_.menu) {
        return;
    }
    QMenu menu;
    menu.setObjectName(ToQString(layout_.menu->caption));
    for (const MenuCommandLayout& command : layout_.menu->commands) {
        menu.addAction(ToQString(command.caption));
    }
    const QPointer<WindowWidget> self(this);
    QAction* chosen = menu.exec(menuAt_.value_or(QCursor::pos()) + QPoint(3, 3));
    if (!self || !chosen) {
        return;
    }
    const auto index = static_cast<std::size_t>(menu.actions().indexOf(chosen));
    if (const WindowHandler onClick = layout_.menu->commands[index].onClick) {
        onClick(*this);
    }
}

}  // namespace morvane
