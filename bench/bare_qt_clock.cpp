// The floor of a Qt card: one frameless widget of the card's size that paints a clock with
// seconds once a second and nothing else, for bench/card_at_rest.sh to set beside the card.

#include <QApplication>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace {

class Clock final : public QWidget {
  public:
    Clock() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setFixedSize(258, 308);
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        timer->start(1000);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QFont font("Liberation Sans");
        font.setPixelSize(53);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::red);
        painter.drawText(24, 280, QTime::currentTime().toString("hh:mm:ss"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Clock clock;
    clock.move(1280 - 258 - 15, 15);
    clock.show();
    return QApplication::exec();
}
