#include "runtime/qt/tray.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QMouseEvent>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <array>
#include <utility>

#include "runtime/qt/utf8.h"
#include "runtime/qt/window.h"

namespace morvane {
namespace {

// Icon events as the program numbers them: 1 left click, 2 double click, 3 context request.
constexpr std::array<std::pair<QSystemTrayIcon::ActivationReason, int>, 3> kTrayOperations = {{
    {QSystemTrayIcon::Trigger, 1},
    {QSystemTrayIcon::DoubleClick, 2},
    {QSystemTrayIcon::Context, 3},
}};

}  // namespace

QIcon IconFromIco(std::span<const unsigned char> ico) {
    QByteArray bytes(reinterpret_cast<const char*>(ico.data()), static_cast<qsizetype>(ico.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    QIcon icon;
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        icon.addPixmap(QPixmap::fromImage(image));
        if (!reader.jumpToNextImage()) {
            break;
        }
    }
    return icon;
}

void WindowWidget::SetTrayIcon(std::span<const unsigned char> ico, std::string_view tooltip) {
    // Reading the icon loads Qt's image plugins, and an icon in the notification area asks the
    // session bus for its host (starting one where none runs) and the X tray: nothing that a
    // window not yet on screen needs for its first paint, after which it comes.
    if (!isVisible()) {
        pendingTrayIcon_ = PendingTrayIcon{{ico.begin(), ico.end()}, std::string(tooltip)};
        return;
    }
    const QIcon icon = IconFromIco(ico);
    if (icon.isNull()) {
        RemoveTrayIcon();
        return;
    }
    if (!tray_) {
        // No context menu is attached: a right click on the icon shows nothing of its own.
        tray_ = new QSystemTrayIcon(this);
        connect(tray_, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) { OnTrayActivated(reason); });
    }
    tray_->setIcon(icon);
    tray_->setToolTip(ToQString(tooltip));
    tray_->show();
}

void WindowWidget::SetPendingTrayIcon() {
    if (pendingTrayIcon_) {
        QTimer::singleShot(0, this, [this, pending = std::move(*pendingTrayIcon_)] {
            SetTrayIcon(pending.ico, pending.tooltip);
        });
        pendingTrayIcon_.reset();
    }
}

// An icon in an XEmbed tray reports a click when the left button goes down; the program
// acts when it comes up, as Windows reports it. A StatusNotifierItem host reports it then.
void WindowWidget::OnTrayActivated(int reason) {
    if (!layout_.onTrayEvent) {
        return;
    }
    if (reason == QSystemTrayIcon::Trigger && (QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        trayReleasePending_ = true;
        qApp->installEventFilter(this);
        return;
    }
    for (const auto& [qtReason, operation] : kTrayOperations) {
        if (reason == qtReason) {
            layout_.onTrayEvent(*this, operation);
        }
    }
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (trayReleasePending_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        trayReleasePending_ = false;
        qApp->removeEventFilter(this);
        layout_.onTrayEvent(*this, 1);
    }
    return QWidget::eventFilter(watched, event);
}

void WindowWidget::RemoveTrayIcon() {
    pendingTrayIcon_.reset();
    delete tray_;
    tray_ = nullptr;
}

bool WindowWidget::TrayFallsBackToRightClick() const {
    return tray_ && layout_.onTrayEvent && !QSystemTrayIcon::isSystemTrayAvailable();
}

}  // namespace morvane
