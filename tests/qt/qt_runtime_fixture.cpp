#include "tests/qt/qt_runtime_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <utility>

namespace morvane {

void QtRuntimeTest::SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "qt_runtime_tests";
    static char* argv[] = {name, nullptr};
    InitialiseRuntime(argc, argv);
}

void QtRuntimeTest::TearDown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<Window*>(widget)) {
            window->Destroy();
        }
    }
    ProcessDeferredDeletes();
}

QWidget* OpenWindowNamed(std::string_view layoutName) {
    const QString name = QString::fromUtf8(layoutName.data(), layoutName.size());
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (dynamic_cast<Window*>(widget) && widget->objectName() == name) {
            return widget;
        }
    }
    return nullptr;
}

QWidget* ComponentNamed(Window& window, std::string_view name) {
    return dynamic_cast<QWidget&>(window).findChild<QWidget*>(
        QString::fromUtf8(name.data(), name.size()));
}

// A window that goes may ask for the destruction of others (those opened for it), which Qt
// leaves for the next round.
void ProcessDeferredDeletes() {
    for (qsizetype before = -1; before != QApplication::topLevelWidgets().size();) {
        before = QApplication::topLevelWidgets().size();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QImage Screenshot(Window& window) {
    return dynamic_cast<QWidget&>(window).grab().toImage();
}

WindowLayout TestDialog(std::string_view name, std::string_view title,
                        std::vector<ComponentLayout> components,
                        std::vector<std::string_view> tabOrder) {
    return {.name = name,
            .title = title,
            .width = 421,
            .height = 278,
            .frame = WindowFrame::FixedDialog,
            .taskbarButton = true,
            .closesOnEscape = true,
            .components = std::move(components),
            .tabOrder = std::move(tabOrder)};
}

std::vector<unsigned char> SmallIco() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "ico").write(image);
    return {bytes.begin(), bytes.end()};
}

}  // namespace morvane
