#pragma once

// One running program per user and data folder. The first start holds a lock
// file and listens on a local socket only its user may open; a later start
// finds the lock taken, asks the running program to open its menu, and ends.
// The lock is an flock() on the file, which ends with its process: a program
// that died leaves nothing to clean up. The socket is a plain AF_UNIX one
// watched by the event loop, so every start gets by without the network library.

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace vorda {

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // key names the lock and the socket in the user's runtime folder; see KeyFor.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // "vorda-<uid>-<hash of the data folder>".
    static QString KeyFor(const QString& dataFolder);

    // A program that is just ending still holds the lock for a moment: a claim waits this long for it.
    static constexpr int kLockWaitMs = 200;

    // True when this process is now the running instance (a lock left by a
    // program that died is taken over). False when another one runs.
    bool Claim(int lockWaitMs = kLockWaitMs);
    // Asks the running instance to open its menu; true when it answered.
    bool HandOver(int timeoutMs = 3000);

signals:
    // A later start asked for the application menu.
    void MenuRequested();

private:
    class Connection;

    bool TakeLock(int timeoutMs);
    void Listen();
    void OnConnection();
    void OnReadable(Connection* connection);
    void Drop(Connection* connection);

    QString Key;
    QString LockPath;
    int LockFd = -1;
    int ListenFd = -1;
    QSocketNotifier* Listener = nullptr;
    int Connections = 0;
};

} // namespace vorda
