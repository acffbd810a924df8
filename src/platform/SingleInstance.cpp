#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vorda {

namespace {

const QByteArray kMenuRequest = "menu\n";
const QByteArray kOpenWord = "open";
const QByteArray kAnswer = "ok\n";
constexpr qsizetype kMaxRequest = 64;
// A later start sends its line at once; a connection that stays silent is closed after this.
constexpr int kIdleMs = 5000;
// Connections served at the same time; more are closed as they come.
constexpr int kMaxConnections = 8;
// Out of descriptors, accepting waits this long instead of spinning on the waiting connection.
constexpr int kAcceptPauseMs = 500;
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// The user's runtime folder (only its owner may enter it), else the temporary folder.
QDir PrivateFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(runtime.isEmpty() ? QDir::tempPath() : runtime);
}

// False when the path does not fit sun_path with its terminating zero.
bool AddressOf(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.contains('\0') || name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

int RemainingMs(const QDeadlineTimer& deadline) {
    // -1 (no timeout) passes through: poll waits for ever.
    return int(std::min<qint64>(deadline.remainingTime(), std::numeric_limits<int>::max()));
}

// True when fd is ready for events (or has an error the next call reports) before the deadline.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, RemainingMs(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

struct Descriptor {
    int Fd = -1;
    ~Descriptor() {
        if (Fd >= 0)
            ::close(Fd);
    }
};

} // namespace

// One accepted connection of a later start, read as its bytes come.
class SingleInstance::Connection final : public QObject {
public:
    Connection(int fd, QObject* parent)
        : QObject(parent)
        , Fd(fd)
        , Readable(fd, QSocketNotifier::Read) {
        Idle.setSingleShot(true);
    }
    ~Connection() override { Close(); }

    void Close() {
        if (Fd < 0)
            return;
        Readable.setEnabled(false);
        Idle.stop();
        ::close(Fd);
        Fd = -1;
    }

    int Fd;
    QSocketNotifier Readable;
    QTimer Idle;
    QByteArray Received;
};

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , Key(PrivateFolder().filePath(key))
    , LockPath(PrivateFolder().filePath(key + QStringLiteral(".lock"))) {}

SingleInstance::~SingleInstance() {
    if (ListenFd >= 0) {
        // The socket file goes while the lock is still held, so it never outlives its program.
        delete Listener;
        ::close(ListenFd);
        ::unlink(QFile::encodeName(Key).constData());
    }
    if (LockFd >= 0) {
        // Removed while held: a start that opened it meanwhile sees it gone and opens afresh.
        ::unlink(QFile::encodeName(LockPath).constData());
        ::close(LockFd);
    }
}

QString SingleInstance::KeyFor(const QString& dataFolder) {
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(dataFolder).toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("vorda-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::Claim(int lockWaitMs) {
    if (LockFd < 0 && !TakeLock(lockWaitMs))
        return false;
    if (ListenFd < 0)
        Listen();
    return true;
}

bool SingleInstance::TakeLock(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    const QByteArray path = QFile::encodeName(LockPath);
    for (;;) {
        Descriptor lock{::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly)};
        if (lock.Fd < 0) {
            if (errno == EINTR)
                continue;
            qWarning("SingleInstance: cannot open %s: %s", path.constData(), std::strerror(errno));
            return false;
        }
        if (::flock(lock.Fd, LOCK_EX | LOCK_NB) == 0) {
            // The running program may have removed the file between the open and the lock: then
            // this locked a file nobody else will open, and the name is opened again.
            struct stat held {
            }, named{};
            if (::fstat(lock.Fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino) {
                LockFd = std::exchange(lock.Fd, -1);
                return true;
            }
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || deadline.hasExpired())
            return false;
        const int left = RemainingMs(deadline);
        ::poll(nullptr, 0, std::min(left, 10));
    }
}

void SingleInstance::Listen() {
    // Without the socket this is still the running instance; later starts just cannot reach it.
    sockaddr_un address;
    if (!AddressOf(Key, address)) {
        qWarning("SingleInstance: socket path too long: %s", qPrintable(Key));
        return;
    }
    Descriptor socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
    if (socket.Fd < 0)
        return;
    // Linux makes the socket file with the socket's own mode (less the umask), so it is never
    // open to others; the chmod after bind covers systems that do not.
    ::fchmod(socket.Fd, kOwnerOnly);
    // A socket file left by a program that died would block the name; the lock says none runs.
    ::unlink(address.sun_path);
    if (::bind(socket.Fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        qWarning("SingleInstance: cannot bind %s: %s", address.sun_path, std::strerror(errno));
        return;
    }
    if (::chmod(address.sun_path, kOwnerOnly) != 0 || ::listen(socket.Fd, kMaxConnections) != 0) {
        qWarning("SingleInstance: cannot listen on %s: %s", address.sun_path, std::strerror(errno));
        ::unlink(address.sun_path);
        return;
    }
    ListenFd = std::exchange(socket.Fd, -1);
    Listener = new QSocketNotifier(ListenFd, QSocketNotifier::Read, this);
    connect(Listener, &QSocketNotifier::activated, this, &SingleInstance::OnConnection);
}

bool SingleInstance::HandOver(int timeoutMs) {
    return Ask(kMenuRequest, QDeadlineTimer(timeoutMs)) == Answer::Taken;
}

bool SingleInstance::HandOverWindows(const QStringList& words, int timeoutMs) {
    if (words.isEmpty())
        return HandOver(timeoutMs);
    const QDeadlineTimer deadline(timeoutMs);
    const QByteArray request = kOpenWord + ' ' + words.join(QLatin1Char(' ')).toUtf8() + '\n';
    const Answer answer = Ask(request, deadline);
    if (answer == Answer::Refused)
        return Ask(kMenuRequest, deadline) == Answer::Taken;
    return answer == Answer::Taken;
}

SingleInstance::Answer SingleInstance::Ask(const QByteArray& request, const QDeadlineTimer& deadline) {
    sockaddr_un address;
    if (!AddressOf(Key, address) || request.size() > kMaxRequest)
        return Answer::Failed;
    Descriptor socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
    if (socket.Fd < 0)
        return Answer::Failed;
    const int fd = socket.Fd;

    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EISCONN)
            break;
        if (errno == EINTR)
            continue;
        if (errno == EINPROGRESS || errno == EALREADY) {
            int error = 0;
            socklen_t length = sizeof error;
            if (!WaitFor(fd, POLLOUT, deadline) || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 ||
                error != 0)
                return Answer::Failed;
            break;
        }
        // The running instance's backlog is full: try again shortly.
        if (errno != EAGAIN || deadline.hasExpired())
            return Answer::Failed;
        const int left = RemainingMs(deadline);
        ::poll(nullptr, 0, left < 0 ? 10 : std::min(left, 10));
    }

    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t n = ::send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
        if (n >= 0)
            sent += n;
        else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(fd, POLLOUT, deadline))
                return Answer::Failed;
        } else if (errno != EINTR)
            return Answer::Failed;
    }

    QByteArray answer;
    bool closed = false;
    while (!answer.endsWith('\n') && answer.size() < kMaxRequest) {
        char buffer[kMaxRequest];
        const ssize_t n = ::recv(fd, buffer, size_t(kMaxRequest - answer.size()), 0);
        if (n > 0)
            answer.append(buffer, n);
        else if (n == 0) {
            closed = true;
            break;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(fd, POLLIN, deadline))
                break;
        } else if (errno != EINTR)
            break;
    }
    if (answer == kAnswer)
        return Answer::Taken;
    // Closed without a word: the running program does not take this line.
    return closed && answer.isEmpty() ? Answer::Refused : Answer::Failed;
}

void SingleInstance::OnConnection() {
    for (;;) {
        const int fd = ::accept4(ListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The waiting connection keeps the socket readable: pause rather than spin.
                Listener->setEnabled(false);
                QTimer::singleShot(kAcceptPauseMs, Listener, [listener = Listener] { listener->setEnabled(true); });
            }
            return;
        }
        if (Connections >= kMaxConnections) {
            ::close(fd);
            continue;
        }
        auto* connection = new Connection(fd, this);
        ++Connections;
        connect(&connection->Readable, &QSocketNotifier::activated, this,
                [this, connection] { OnReadable(connection); });
        connect(&connection->Idle, &QTimer::timeout, this, [this, connection] { Drop(connection); });
        connection->Idle.start(kIdleMs);
    }
}

void SingleInstance::OnReadable(Connection* connection) {
    // One short line is all a later start sends; anything else is dropped.
    for (;;) {
        char buffer[kMaxRequest];
        const ssize_t n = ::recv(connection->Fd, buffer, size_t(kMaxRequest - connection->Received.size()), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return; // the rest of the line is still on its way
        if (n <= 0) {
            Drop(connection); // closed (or failed) before its line ended
            return;
        }
        connection->Received.append(buffer, n);
        if (connection->Received.contains('\n'))
            break;
        if (connection->Received.size() >= kMaxRequest) {
            Drop(connection);
            return;
        }
    }
    const bool menu = connection->Received == kMenuRequest;
    const std::optional<QStringList> windows = menu ? std::nullopt : WindowsOf(connection->Received);
    if (menu || windows) {
        ssize_t n;
        do
            n = ::send(connection->Fd, kAnswer.constData(), size_t(kAnswer.size()), MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
    }
    // Closed before the signal: a handler that runs an event loop of its own finds it gone.
    Drop(connection);
    if (menu)
        emit MenuRequested();
    else if (windows)
        emit WindowsRequested(*windows);
}

std::optional<QStringList> SingleInstance::WindowsOf(const QByteArray& line) const {
    // One line, its words parted by single blanks: "open" and at least one accepted word.
    if (!line.endsWith('\n') || line.count('\n') != 1)
        return std::nullopt;
    const QList<QByteArray> parts = line.chopped(1).split(' ');
    if (parts.size() < 2 || parts.front() != kOpenWord)
        return std::nullopt;
    QStringList words;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString word = QString::fromLatin1(parts[i]);
        if (parts[i].isEmpty() || !WindowWords.contains(word))
            return std::nullopt;
        words.append(word);
    }
    return words;
}

void SingleInstance::Drop(Connection* connection) {
    connection->Close();
    connection->deleteLater();
    --Connections;
}

} // namespace vorda
