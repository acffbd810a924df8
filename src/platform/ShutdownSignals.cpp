#include "platform/ShutdownSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vorda {

namespace {

int PipeFds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnShutdownSignal(int number) {
    // write may change errno, and the interrupted code may be just about to check its own.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Nothing to do if the pipe is full: a quit is already pending.
    [[maybe_unused]] const ssize_t written = ::write(PipeFds[1], &byte, 1);
    errno = saved;
}

} // namespace

ShutdownSignals::ShutdownSignals(QObject* parent)
    : QObject(parent) {
    // Non-blocking at both ends: the handler cannot hang on a full buffer, and the loop in
    // ReadPipe ends once the bytes run out.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, PipeFds) != 0)
        return;
    Notifier = new QSocketNotifier(PipeFds[0], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &ShutdownSignals::ReadPipe);
    struct sigaction action {};
    action.sa_handler = OnShutdownSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals)
        sigaction(number, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // The default actions return before the descriptors close; otherwise a late signal could write
    // to a closed or reused number.
    for (int number : kSignals)
        sigaction(number, &action, nullptr);
    for (int& fd : PipeFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void ShutdownSignals::ReadPipe() {
    unsigned char byte = 0;
    while (::read(PipeFds[0], &byte, 1) == 1)
        emit Received(byte);
}

} // namespace vorda
