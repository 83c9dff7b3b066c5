#include "runtime/qt/status_notifier.h"

#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QImage>
#include <QTimer>
#include <QtEndian>
#include <array>

namespace morvane {
namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
constexpr std::array kIconSizes = {16, 22, 24, 32, 48, 64};

// One image of the icon as the protocol sends it: ARGB32 in network byte order.
struct IconPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};
using IconPixmaps = QList<IconPixmap>;

struct ToolTip {
    QString iconName;
    IconPixmaps images;
    QString title;
    QString text;
};

}  // namespace
}  // namespace morvane

Q_DECLARE_METATYPE(morvane::IconPixmap)
Q_DECLARE_METATYPE(morvane::ToolTip)

namespace morvane {
namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const IconPixmap& pixmap) {
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, IconPixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& tip) {
    argument.beginStructure();
    argument << tip.iconName << tip.images << tip.title << tip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& tip) {
    argument.beginStructure();
    argument >> tip.iconName >> tip.images >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}

IconPixmaps PixmapsOf(const QIcon& icon) {
    IconPixmaps pixmaps;
    for (const int size : kIconSizes) {
        const QImage image =
            icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        IconPixmap pixmap{image.width(), image.height(), {}};
        pixmap.argb.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
        auto* argb = reinterpret_cast<quint32*>(pixmap.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                *argb++ = qToBigEndian(row[x]);
            }
        }
        pixmaps.append(pixmap);
    }
    return pixmaps;
}

void RegisterTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<IconPixmap>();
        qDBusRegisterMetaType<IconPixmaps>();
        qDBusRegisterMetaType<ToolTip>();
        return true;
    }();
    static_cast<void>(registered);
}

}  // namespace

std::unique_ptr<StatusNotifierItem> StatusNotifierItem::Make(const QIcon& icon,
                                                             const QString& title,
                                                             Activated onActivated) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcher)) {
        return nullptr;
    }
    RegisterTypes();
    std::unique_ptr<StatusNotifierItem> item(
        new StatusNotifierItem(icon, title, std::move(onActivated)));
    if (!bus.registerService(item->service_) || !bus.registerVirtualObject(kItemPath, item.get())) {
        return nullptr;
    }
    item->RegisterWithWatcher();
    return item;
}

StatusNotifierItem::StatusNotifierItem(const QIcon& icon, const QString& title,
                                       Activated onActivated)
    : icon_(icon),
      title_(title),
      onActivated_(std::move(onActivated)),
      service_(QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(getpid())),
      // A host that starts again, or later, is told of the item again.
      watcher_(std::make_unique<QDBusServiceWatcher>(kWatcher, QDBusConnection::sessionBus(),
                                                     QDBusServiceWatcher::WatchForRegistration)) {
    QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceRegistered, this,
                     [this] { RegisterWithWatcher(); });
}

StatusNotifierItem::~StatusNotifierItem() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kItemPath);
    bus.unregisterService(service_);
}

void StatusNotifierItem::RegisterWithWatcher() const {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << service_;
    QDBusConnection::sessionBus().send(call);
}

void StatusNotifierItem::Set(const QIcon& icon, const QString& title) {
    icon_ = icon;
    title_ = title;
    for (const char* change : {"NewIcon", "NewTitle", "NewToolTip"}) {
        QDBusConnection::sessionBus().send(
            QDBusMessage::createSignal(kItemPath, kItemInterface, QString::fromLatin1(change)));
    }
}

QVariant StatusNotifierItem::Property(const QString& name) const {
    if (name == QLatin1String("Category")) {
        return QStringLiteral("ApplicationStatus");
    }
    if (name == QLatin1String("Id")) {
        return QStringLiteral("morvane");
    }
    if (name == QLatin1String("Title")) {
        return title_;
    }
    if (name == QLatin1String("Status")) {
        return QStringLiteral("Active");
    }
    if (name == QLatin1String("IconPixmap")) {
        return QVariant::fromValue(PixmapsOf(icon_));
    }
    if (name == QLatin1String("ToolTip")) {
        return QVariant::fromValue(ToolTip{{}, {}, title_, {}});
    }
    if (name == QLatin1String("ItemIsMenu")) {
        return false;
    }
    if (name == QLatin1String("Menu")) {
        return QVariant::fromValue(QDBusObjectPath(QStringLiteral("/NO_DBUSMENU")));
    }
    return {};
}

bool StatusNotifierItem::handleMessage(const QDBusMessage& message,
                                       const QDBusConnection& connection) {
    const QString member = message.member();
    const QVariantList arguments = message.arguments();
    if (message.interface() == kProperties && member == QLatin1String("Get") &&
        arguments.size() == 2) {
        const QVariant value = Property(arguments[1].toString());
        connection.send(
            value.isValid()
                ? message.createReply(QVariant::fromValue(QDBusVariant(value)))
                : message.createErrorReply(QDBusError::InvalidArgs, arguments[1].toString()));
        return true;
    }
    if (message.interface() == kProperties && member == QLatin1String("GetAll")) {
        QVariantMap all;
        for (const char* name :
             {"Category", "Id", "Title", "Status", "IconPixmap", "ToolTip", "ItemIsMenu", "Menu"}) {
            all.insert(QString::fromLatin1(name), Property(QString::fromLatin1(name)));
        }
        connection.send(message.createReply(QVariant::fromValue(all)));
        return true;
    }
    if (message.interface() != kItemInterface) {
        return false;
    }
    // ContextMenu, SecondaryActivate and Scroll are answered and do nothing, as a right
    // click on the icon does nothing. The menu that an activation opens runs a loop of its
    // own: the host has its answer first.
    connection.send(message.createReply());
    if (member == QLatin1String("Activate") && arguments.size() == 2) {
        const QPoint at(arguments[0].toInt(), arguments[1].toInt());
        QTimer::singleShot(0, this, [this, at] { onActivated_(at); });
    }
    return true;
}

QString StatusNotifierItem::introspect(const QString&) const {
    return QStringLiteral(
        "<interface name=\"org.kde.StatusNotifierItem\">"
        "<property name=\"Category\" type=\"s\" access=\"read\"/>"
        "<property name=\"Id\" type=\"s\" access=\"read\"/>"
        "<property name=\"Title\" type=\"s\" access=\"read\"/>"
        "<property name=\"Status\" type=\"s\" access=\"read\"/>"
        "<property name=\"IconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
        "<property name=\"ToolTip\" type=\"(sa(iiay)ss)\" access=\"read\"/>"
        "<property name=\"ItemIsMenu\" type=\"b\" access=\"read\"/>"
        "<property name=\"Menu\" type=\"o\" access=\"read\"/>"
        "<method name=\"Activate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
        "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
        "<method name=\"ContextMenu\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
        "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
        "<method name=\"SecondaryActivate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
        "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
        "<method name=\"Scroll\"><arg name=\"delta\" type=\"i\" direction=\"in\"/>"
        "<arg name=\"orientation\" type=\"s\" direction=\"in\"/></method>"
        "<signal name=\"NewIcon\"/><signal name=\"NewTitle\"/><signal name=\"NewToolTip\"/>"
        "</interface>");
}

}  // namespace morvane
