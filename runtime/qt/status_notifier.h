#pragma once

#include <QDBusVirtualObject>
#include <QIcon>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class QDBusServiceWatcher;

namespace morvane {

// The notification-area icon as a StatusNotifierItem of the program's own on the session bus.
// The tray host tells where on the desktop a click on the icon landed, which Qt's own item
// keeps to itself: a card on a Wayland compositor's layer has no other way of knowing, since
// XWayland sees the pointer only over X windows. No menu is offered to the host (sway's bar
// shows none), so a left click is told as an activation, and the other clicks as nothing.
class StatusNotifierItem final : public QDBusVirtualObject {
  public:
    using Activated = std::function<void(QPoint onDesktop)>;

    // None where no host watches for items on the session bus.
    static std::unique_ptr<StatusNotifierItem> Make(const QIcon& icon, const QString& title,
                                                    Activated onActivated);
    ~StatusNotifierItem() override;
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    // A new icon or title, which the host is told of.
    void Set(const QIcon& icon, const QString& title);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

  private:
    StatusNotifierItem(const QIcon& icon, const QString& title, Activated onActivated);
    void RegisterWithWatcher() const;
    QVariant Property(const QString& name) const;

    QIcon icon_;
    QString title_;
    Activated onActivated_;
    QString service_;
    std::unique_ptr<QDBusServiceWatcher> watcher_;
};

}  // namespace morvane
