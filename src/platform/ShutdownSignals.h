#pragma once

#include <QObject>

class QSocketNotifier;

namespace vorda {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the GUI thread (a
// self-pipe read by a socket notifier), so the program can save and quit
// instead of dying. One instance per process.
class ShutdownSignals final : public QObject {
    Q_OBJECT
public:
    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;

signals:
    void Received(int signalNumber);

private:
    void ReadPipe();

    QSocketNotifier* Notifier = nullptr;
};

} // namespace vorda
