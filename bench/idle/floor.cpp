// The floor the clocks are measured against: 100 plain frameless Qt labels in a grid,
// each showing the time and updated once a second by one timer.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100;
    std::vector<QLabel*> labels;
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel;
        label->setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(27);
        font.setBold(true);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(172 * (i % 11), 90 * (i / 11), 172, 90);
        label->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        label->show();
        labels.push_back(label);
    }
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const QString now = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        for (QLabel* label : labels)
            label->setText(now);
    });
    timer.start(1000);
    return app.exec();
}
