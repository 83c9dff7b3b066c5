#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <string>

#include "runtime/qt/utf8.h"
#include "runtime/ui.h"

namespace morvane {

// A box that belongs to no window; its own event loop keeps the timers ticking.
void ShowMessageBox(std::string_view text, std::string_view title) {
    QMessageBox box(QMessageBox::NoIcon, ToQString(title), ToQString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void FatalError(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        ShowMessageBox(text, QCoreApplication::applicationName().toStdString());
    }
    EndProcess(1);
}

}  // namespace morvane
