#pragma once

// One running program per user and data folder. The first start holds a lock
// file and listens on a local socket only its user may open; a later start
// finds the lock taken, asks the running program to open its menu or the windows
// it was asked for, and ends.
// The lock is an flock() on the file, which ends with its process: a program
// that died leaves nothing to clean up. The socket is a plain AF_UNIX one
// watched by the event loop, so every start gets by without the network library.
//
// A later start sends one line and the running program answers "ok\n" to one it takes:
//   "menu\n"                      open the menu
//   "open <word>[ <word>...]\n"    open these windows; each word one the running program accepts
// Anything else (or longer than 64 bytes) is closed without an answer.

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QDeadlineTimer;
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
    // Asks the running instance to open the windows words name (see AcceptWindowWords); a
    // running program that does not take them (an earlier version) is asked for its menu
    // instead. True when it answered either.
    bool HandOverWindows(const QStringList& words, int timeoutMs = 3000);

    // The words an "open" line may name here; a line naming any other is refused.
    void AcceptWindowWords(const QStringList& words) { WindowWords = words; }

signals:
    // A later start asked for the application menu.
    void MenuRequested();
    // A later start asked for these windows (each one of the accepted words).
    void WindowsRequested(const QStringList& words);

private:
    class Connection;
    enum class Answer { Taken, Refused, Failed };

    Answer Ask(const QByteArray& request, const QDeadlineTimer& deadline);
    // The words of an "open" line that names only accepted ones; nullopt for any other line.
    std::optional<QStringList> WindowsOf(const QByteArray& line) const;
    bool TakeLock(int timeoutMs);
    void Listen();
    void OnConnection();
    void OnReadable(Connection* connection);
    void Drop(Connection* connection);

    QStringList WindowWords;
    QString Key;
    QString LockPath;
    int LockFd = -1;
    int ListenFd = -1;
    QSocketNotifier* Listener = nullptr;
    int Connections = 0;
};

} // namespace vorda
