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

#include "runtime/qt/status_notifier.h"
#include "runtime/qt/utf8.h"
#include "runtime/qt/window.h"

namespace morvane {
namespace {

constexpr std::array<std::pair<QSystemTrayIcon::ActivationReason, TrayEvent>, 3> kTrayEvents = {{
    {QSystemTrayIcon::Trigger, TrayEvent::Click},
    {QSystemTrayIcon::DoubleClick, TrayEvent::DoubleClick},
    {QSystemTrayIcon::Context, TrayEvent::ContextMenu},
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
    if (layer_ && ShowOnStatusNotifier(icon, tooltip)) {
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

// XWayland knows nothing of the pointer over the compositor's own panel: the menu opens where
// the host says the click landed.
bool WindowWidget::ShowOnStatusNotifier(const QIcon& icon, std::string_view tooltip) {
    if (statusNotifier_) {
        statusNotifier_->Set(icon, ToQString(tooltip));
        return true;
    }
    statusNotifier_ = StatusNotifierItem::Make(icon, ToQString(tooltip), [this](QPoint at) {
        if (layout_.onTrayEvent && !destroying_) {
            menuAt_ = at;
            layout_.onTrayEvent(*this, TrayEvent::Click);
            menuAt_.reset();
        }
    });
    return statusNotifier_ != nullptr;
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
    for (const auto& [qtReason, event] : kTrayEvents) {
        if (reason == qtReason) {
            layout_.onTrayEvent(*this, event);
        }
    }
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (trayReleasePending_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        trayReleasePending_ = false;
        qApp->removeEventFilter(this);
        layout_.onTrayEvent(*this, TrayEvent::Click);
    }
    return QWidget::eventFilter(watched, event);
}

void WindowWidget::RemoveTrayIcon() {
    pendingTrayIcon_.reset();
    statusNotifier_.reset();
    delete tray_;
    tray_ = nullptr;
}

bool WindowWidget::TrayFallsBackToRightClick() const {
    return tray_ && layout_.onTrayEvent && !QSystemTrayIcon::isSystemTrayAvailable();
}

}  // namespace morvane
