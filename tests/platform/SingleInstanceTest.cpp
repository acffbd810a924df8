/*
 * Exercises how one running program per user and data folder is kept, and how a later start passes
 * its request on. The first instance to claim a key holds "<key>.lock" and listens on a Unix
 * socket named "<key>" in the runtime folder; a later one is refused and sends a line over that
 * socket instead. The running instance answers from this thread's event loop, so a blocking
 * hand-over runs on a second thread while the loop turns here. Raw sockets play clients, dead
 * programs and a false server where the class itself would not misbehave.
 */
#include "platform/SingleInstance.h"
#include "support/QtTestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <set>
#include <thread>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorda {

namespace {

// How long a refused claim here waits for the lock to come free.
constexpr int kShortLockWaitMs = 20;

// The later start blocks on its answer, so it runs beside this event loop.
bool AskMenu(SingleInstance& later, int timeoutMs = 5000) {
    // -1 means no answer yet; the thread stores 1 or 0 once HandOver returns, which ends the loop
    // below.
    std::atomic<int> answered{-1};
    std::thread thread([&] { answered = later.HandOver(timeoutMs) ? 1 : 0; });
    while (answered < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The thread refers to locals of this function, so it must end before they do.
    thread.join();
    return answered == 1;
}

// Builds a socket address from a path. The structure starts zeroed and at most its size less one
// byte is copied, so the name stays terminated; a longer path is cut short.
sockaddr_un AddressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(),
                std::min(static_cast<std::size_t>(name.size()), sizeof address.sun_path - 1));
    return address;
}

// A client of our own, not non-blocking, so that it can be read between turns of the event loop.
int Connect(const QString& path) {
    // A local connect completes as soon as the kernel queues it for the listener, without waiting
    // for accept. It can therefore block here although the accepting side runs on this same
    // thread.
    const sockaddr_un address = AddressOf(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    // Reads must not block from here on, or the event loop that produces the reply would never get
    // its turn.
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
    return fd;
}

// Closed stays false when the time ran out first, which tells a connection kept open from one
// ended without an answer.
struct Reply {
    QByteArray Bytes;
    bool Closed = false;
};

// What the running instance sends on fd until it closes it, running the event loop meanwhile.
Reply ReadUntilClosed(int fd, int timeoutMs = 3000) {
    Reply reply;
    QElapsedTimer clock;
    clock.start();
    while (!reply.Closed && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        char buffer[256];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // Zero bytes means the other side closed in order. EAGAIN and EINTR mean nothing has come
        // yet, so the loop goes on; any other error, such as a reset, counts as closed.
        if (n > 0)
            reply.Bytes.append(buffer, n);
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            reply.Closed = true;
    }
    return reply;
}

// Lists this process's open sockets. Their links in /proc/self/fd point to text like
// "socket:[1234]" rather than to a real file, so QDir has to be asked for system entries to show
// them.
std::set<int> SocketDescriptors() {
    std::set<int> sockets;
    for (const QString& name : QDir("/proc/self/fd").entryList(QDir::System | QDir::NoDotAndDotDot)) {
        // readlink adds no terminator; the zeroed buffer, with its last byte held back, supplies
        // one.
        char target[64] = {};
        const QByteArray link = QByteArray("/proc/self/fd/") + name.toLatin1();
        if (::readlink(link.constData(), target, sizeof target - 1) > 0 && std::strncmp(target, "socket:", 7) == 0)
            sockets.insert(name.toInt());
    }
    return sockets;
}

// Gives each test a runtime folder of its own through XDG_RUNTIME_DIR, so that locks and sockets
// do not meet those of a running program or of another test. The variable is set before any
// instance is made. Key is shared by the instances of a test, which is what makes them rivals.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        ASSERT_TRUE(Runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", Runtime.path().toUtf8());
        Key = SingleInstance::KeyFor(Runtime.path() + "/data/Vorda");
    }
    QTemporaryDir Runtime;
    QString Key;
};

TEST_F(SingleInstanceTest, KeyBelongsToTheUserAndTheDataFolder) {
    EXPECT_TRUE(Key.startsWith(QString("vorda-%1-").arg(::getuid())));
    // A trailing slash must not give the same folder a second key, or two programs could run on
    // the same data.
    EXPECT_EQ(SingleInstance::KeyFor("/a/Vorda/"), SingleInstance::KeyFor("/a/Vorda"));
    EXPECT_NE(SingleInstance::KeyFor("/a/Vorda"), SingleInstance::KeyFor("/b/Vorda"));
}

TEST_F(SingleInstanceTest, LaterStartIsRefusedAndHandsOverTheMenuRequest) {
    SingleInstance first(Key);
    ASSERT_TRUE(first.Claim());
    int menus = 0;
    QObject::connect(&first, &SingleInstance::MenuRequested, [&menus] { ++menus; });

    SingleInstance second(Key);
    // The first instance keeps its lock throughout, so the wait is bound to run out; a short one
    // keeps the test quick.
    EXPECT_FALSE(second.Claim(kShortLockWaitMs));
    // The later start blocks on its answer, so it runs beside this event loop.
    std::atomic<int> answered{-1};
    std::thread later([&] { answered = second.HandOver(5000) ? 1 : 0; });
    while (answered < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    later.join();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(menus, 1);
}

TEST_F(SingleInstanceTest, LockOfAProgramThatDiedIsTakenOver) {
    // A lock file as a crashed program leaves it: a process id that no longer runs.
    pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    // Reaping matters: until waitpid collects it, an ended child remains as a zombie and its
    // process id still counts as in use.
    int status = 0;
    ::waitpid(gone, &status, 0);
    QFile lock(QDir(Runtime.path()).filePath(Key + ".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // One item to a line: process id, application name, host name. The file is there but nobody
    // holds a lock on it, and the claim must succeed all the same.
    lock.write(QByteArray::number(gone) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    SingleInstance restarted(Key);
    EXPECT_TRUE(restarted.Claim());
}

TEST_F(SingleInstanceTest, LockHeldByAnotherProcessRefusesUntilThatProcessIsKilled) {
    // Encoded before the fork, so that the child has nothing left to do but plain system calls.
    const QByteArray path = QFile::encodeName(QDir(Runtime.path()).filePath(Key + ".lock"));
    // The child reports through this pipe once it has the lock. Without that the parent could
    // claim first and the refusal would not be tested.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // The child opens the file itself after the fork, so the parent shares no descriptor that
        // would keep the lock alive once the child is killed.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        if (::write(ready[1], &ok, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(holder, 0);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    {
        // The block destroys the refused instance before the next check, since its destructor is
        // where another's lock file might wrongly be removed.
        SingleInstance refused(Key);
        EXPECT_FALSE(refused.Claim(kShortLockWaitMs));
    }
    EXPECT_TRUE(QFile::exists(QFile::decodeName(path))) << "a refused start removed the other's lock";

    // Killed, it leaves its lock file behind; the lock itself ended with it.
    ::kill(holder, SIGKILL);
    // Waiting for the child makes sure the kernel has closed its descriptors, and with them ended
    // the lock, before the next claim.
    int status = 0;
    ::waitpid(holder, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    {
        SingleInstance running(Key);
        EXPECT_TRUE(running.Claim());
        // Destroyed before the running instance, being declared after it, so the check after the
        // block sees what the owner itself leaves behind.
        SingleInstance later(Key);
        EXPECT_FALSE(later.Claim(kShortLockWaitMs));
    }
    EXPECT_FALSE(QFile::exists(QFile::decodeName(path))) << "the lock file outlived its program";
    SingleInstance next(Key);
    EXPECT_TRUE(next.Claim());
}

TEST_F(SingleInstanceTest, HandOverWithNobodyListeningFails) {
    SingleInstance alone(Key);
    EXPECT_FALSE(alone.HandOver(500));
}

TEST_F(SingleInstanceTest, RequestsOtherThanTheMenuLineAreClosedWithoutAnswerOrSignal) {
    SingleInstance first(Key);
    ASSERT_TRUE(first.Claim());
    int menus = 0;
    QObject::connect(&first, &SingleInstance::MenuRequested, [&menus] { ++menus; });
    const QString socketPath = QDir(Runtime.path()).filePath(Key);

    // The first two cases end their side, as nothing else would show that no more is coming. The
    // others leave it open, so the running instance has to close on the content alone: 64 bytes
    // with no line end are refused without waiting for more.
    const struct {
        const char* Name;
        QByteArray Request;
        bool EndWriting; // the client ends its side after the request
    } cases[] = {
        {"line never ended", "menu", true},
        {"nothing at all", "", true},
        {"another word", "help\n", false},
        {"upper case", "MENU\n", false},
        {"carriage return", "menu\r\n", false},
        {"two lines at once", "menu\nmenu\n", false},
        {"64 bytes with no line end", QByteArray(64, 'x'), false},
        {"long line ending in the request", QByteArray(70, 'x') + "menu\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int fd = Connect(socketPath);
        ASSERT_GE(fd, 0);
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // end the whole test process.
        ASSERT_EQ(::send(fd, c.Request.constData(), static_cast<std::size_t>(c.Request.size()), MSG_NOSIGNAL),
                  c.Request.size());
        if (c.EndWriting)
            ::shutdown(fd, SHUT_WR);
        const Reply reply = ReadUntilClosed(fd);
        ::close(fd);
        EXPECT_TRUE(reply.Closed) << "the running instance kept the connection open";
        EXPECT_EQ(reply.Bytes, QByteArray());
        EXPECT_EQ(menus, 0);
    }

    // Still listening after all of them.
    SingleInstance second(Key);
    // Shows that the refused clients left the listener working; the count goes from 0 to 1 with
    // this request.
    EXPECT_TRUE(AskMenu(second));
    EXPECT_EQ(menus, 1);
}

TEST_F(SingleInstanceTest, LaterStartHandsOverTheWindowsItWasAskedFor) {
    SingleInstance first(Key);
    ASSERT_TRUE(first.Claim());
    first.AcceptWindowWords({"vorda-sync", "world-map"});
    int menus = 0;
    QList<QStringList> asked;
    QObject::connect(&first, &SingleInstance::MenuRequested, [&menus] { ++menus; });
    QObject::connect(&first, &SingleInstance::WindowsRequested, [&asked](const QStringList& words) { asked << words; });

    SingleInstance second(Key);
    // Same pattern as AskMenu: the blocking call goes to a thread while the running instance's
    // event loop turns here.
    const auto handOver = [&](const QStringList& words) {
        std::atomic<int> answered{-1};
        std::thread later([&] { answered = second.HandOverWindows(words, 5000) ? 1 : 0; });
        while (answered < 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        later.join();
        return answered == 1;
    };
    // The words are sent in another order than they were accepted in, and must arrive in the order
    // sent.
    EXPECT_TRUE(handOver({"world-map", "vorda-sync"}));
    EXPECT_TRUE(handOver({}));
    EXPECT_EQ(asked, QList<QStringList>{(QStringList{"world-map", "vorda-sync"})});
    EXPECT_EQ(menus, 1) << "a start naming no window opens the menu";

    // A word the running program does not take is refused; the later start falls back to the
    // menu, as with a running program of an earlier version that takes no window words at all.
    asked.clear();
    // True here means that a request was answered in the end, not that the window was asked for:
    // the menu count rises from 1 to 2 and no words arrive.
    EXPECT_TRUE(handOver({"exercise-time"}));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(menus, 2);
}

TEST_F(SingleInstanceTest, OpenLinesNamingAnythingButAcceptedWordsAreClosedWithoutAnswerOrSignal) {
    SingleInstance first(Key);
    ASSERT_TRUE(first.Claim());
    first.AcceptWindowWords({"vorda-sync", "world-map"});
    int requests = 0;
    QObject::connect(&first, &SingleInstance::MenuRequested, [&requests] { ++requests; });
    QObject::connect(&first, &SingleInstance::WindowsRequested, [&requests] { ++requests; });
    const QString socketPath = QDir(Runtime.path()).filePath(Key);

    // The zero-byte case gives its length, 15 letters and blanks plus the zero and the line end,
    // because a plain literal would stop at the zero. The last case holds accepted words alone but
    // comes to 5 + 6 * 10 + 11 = 76 bytes, so its length is what refuses it.
    const struct {
        const char* Name;
        QByteArray Request;
    } cases[] = {
        {"no word", "open\n"},
        {"a blank and no word", "open \n"},
        {"unknown word", "open help\n"},
        {"one known, one unknown", "open vorda-sync --help\n"},
        {"two blanks", "open  vorda-sync\n"},
        {"trailing blank", "open vorda-sync \n"},
        {"tab", "open\tvorda-sync\n"},
        {"upper case", "OPEN vorda-sync\n"},
        {"word in upper case", "open VORDA-SYNC\n"},
        {"carriage return", "open vorda-sync\r\n"},
        {"zero byte", QByteArray("open vorda-sync\0\n", 17)},
        {"two lines", "open vorda-sync\nopen world-map\n"},
        {"line never ended", "open vorda-sync"},
        {"longer than a request may be", "open " + (QByteArray("world-map ").repeated(6)) + "vorda-sync\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int fd = Connect(socketPath);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::send(fd, c.Request.constData(), static_cast<std::size_t>(c.Request.size()), MSG_NOSIGNAL),
                  c.Request.size());
        ::shutdown(fd, SHUT_WR);
        const Reply reply = ReadUntilClosed(fd);
        ::close(fd);
        EXPECT_TRUE(reply.Closed);
        EXPECT_EQ(reply.Bytes, QByteArray());
        // Both signals feed one counter, so a bad line that fell through to the menu would be
        // noticed as well.
        EXPECT_EQ(requests, 0);
    }
}

TEST_F(SingleInstanceTest, SilentClientsDoNotHoldUpALaterStartNorReachChildProcesses) {
    // Taken before the first claim, so that the difference from the later set holds just the
    // sockets this test opened.
    const std::set<int> before = SocketDescriptors();
    SingleInstance first(Key);
    ASSERT_TRUE(first.Claim());
    int menus = 0;
    QObject::connect(&first, &SingleInstance::MenuRequested, [&menus] { ++menus; });

    // Connected, accepted, and never a byte sent.
    int silent[3];
    for (int& fd : silent) {
        fd = Connect(QDir(Runtime.path()).filePath(Key));
        ASSERT_GE(fd, 0);
    }
    // Gives the event loop several turns to accept the waiting clients, so that the accepted
    // sockets exist when they are counted.
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    // The listening socket and the accepted ones are closed on exec.
    const std::set<int> after = SocketDescriptors();
    int opened = 0;
    for (int fd : after) {
        if (before.count(fd))
            continue;
        ++opened;
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << "descriptor " << fd;
    }
    // One listening socket, three client ends and three accepted ends make at least 7. A lower
    // count would mean that the accepted sockets were never looked at.
    EXPECT_GE(opened, 1 + 2 * int(std::size(silent)));

    SingleInstance second(Key);
    EXPECT_TRUE(AskMenu(second));
    EXPECT_EQ(menus, 1);
    for (int fd : silent)
        ::close(fd);
}

TEST_F(SingleInstanceTest, OnlyItsUserMayOpenTheSocketWhateverTheUmask) {
    // With no umask, a new file gets the widest mode its creator asks for, so any restriction
    // found below comes from the instance itself.
    const mode_t previous = ::umask(0);
    SingleInstance first(Key);
    // The result is kept and asserted after the umask is back; a failed assertion leaves the test
    // at once and would otherwise carry umask 0 into later ones.
    const bool claimed = first.Claim();
    ::umask(previous);
    ASSERT_TRUE(claimed);

    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(QDir(Runtime.path()).filePath(Key)).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    // Masks the group and other bits: mode 0700 gives 0, while 0755 would give 055 and fail.
    EXPECT_EQ(status.st_mode & 077, 0u) << std::oct << (status.st_mode & 0777);
    EXPECT_EQ(status.st_uid, ::getuid());
}

TEST_F(SingleInstanceTest, SocketFileOfAProgramThatDiedIsReplaced) {
    // Bound and never closed by its program: the file stays, and nobody answers on it.
    const QString socketPath = QDir(Runtime.path()).filePath(Key);
    // bind creates the socket file and closing the descriptor does not remove it, which is the
    // state a crash leaves.
    const sockaddr_un address = AddressOf(socketPath);
    const int dead = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(dead, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(dead);
    ASSERT_TRUE(QFileInfo::exists(socketPath));
    // Confirms the set-up: the file exists but a connection to it is refused.
    ASSERT_LT(Connect(socketPath), 0);

    SingleInstance restarted(Key);
    // A second bind to an existing path fails, so the claim has to clear the stale file first. The
    // menu request below proves that the new socket is really listening.
    ASSERT_TRUE(restarted.Claim());
    int menus = 0;
    QObject::connect(&restarted, &SingleInstance::MenuRequested, [&menus] { ++menus; });
    SingleInstance later(Key);
    EXPECT_TRUE(AskMenu(later));
    EXPECT_EQ(menus, 1);
}

TEST_F(SingleInstanceTest, HandOverTakesOnlyTheExactAnswerWithinItsTime) {
    // Stands in for the running instance; answers nothing when the answer is empty.
    const struct {
        const char* Name;
        QByteArray Answer;
    } cases[] = {
        {"no answer", ""},
        {"answer without its line end", "ok"},
        {"longer answer", "okay\n"},
        {"answer with more after it", "ok\nok\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one path, so the file left by the case before is unlinked or bind would
        // fail.
        const QString socketPath = QDir(Runtime.path()).filePath(Key);
        ::unlink(QFile::encodeName(socketPath).constData());
        const sockaddr_un address = AddressOf(socketPath);
        const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listening, 4), 0);
        std::thread server;
        // With no server thread the connection still succeeds, as the kernel queues it for the
        // listening socket, so the later start is left waiting until its time runs out.
        if (!c.Answer.isEmpty())
            server = std::thread([&] {
                const int fd = ::accept(listening, nullptr, nullptr);
                char request[16];
                [[maybe_unused]] const ssize_t got = ::recv(fd, request, sizeof request, 0);
                [[maybe_unused]] const ssize_t sent =
                    ::send(fd, c.Answer.constData(), static_cast<std::size_t>(c.Answer.size()), MSG_NOSIGNAL);
                // Keeps the connection open until the later start lets it go: the answer alone
                // must settle it or the time run out.
                pollfd peer{fd, POLLIN, 0};
                while (::poll(&peer, 1, 10000) > 0 && ::recv(fd, request, sizeof request, 0) > 0) {
                }
                ::close(fd);
            });

        SingleInstance later(Key);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(later.HandOver(200));
        // Allows for a slow machine on top of the 200 ms given, while still catching a wait that
        // ignores the limit.
        EXPECT_LT(clock.elapsed(), 900);
        if (server.joinable())
            server.join();
        ::close(listening);
    }
}

TEST_F(SingleInstanceTest, SocketPathTooLongForTheAddressFailsCleanly) {
    // Deep enough that "<folder>/<key>" cannot fit sun_path.
    const QString deep = Runtime.path() + "/" + QString(60, 'r') + "/" + QString(60, 'u');
    // The two 60-letter names with their slashes already take 122 bytes, and sun_path holds 108 on
    // Linux.
    ASSERT_TRUE(QDir().mkpath(deep));
    for (QString folder = deep; folder != Runtime.path(); folder = QFileInfo(folder).path())
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Replaces the folder chosen in SetUp. Key was computed before and stays the same, so it is
    // the folder's depth that makes the path too long.
    qputenv("XDG_RUNTIME_DIR", deep.toUtf8());

    SingleInstance first(Key);
    EXPECT_TRUE(first.Claim()) << "the lock alone still makes it the running instance";
    SingleInstance second(Key);
    EXPECT_FALSE(second.Claim(kShortLockWaitMs));
    // With no socket to reach, the hand-over must report failure instead of talking to a cut-off
    // path.
    EXPECT_FALSE(second.HandOver(500));
}

} // namespace

} // namespace vorda
