#pragma once

#include <cstddef>
#include <cstdio>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vorda {

// A listening socket under a local X server's abstract name ("/tmp/.X11-unix/X<number>") on the
// first display number from first up to (not including) last that nobody uses: the descriptor,
// or -1 when every number is taken; number holds the one it took.
inline int ListenAsLocalXServer(int first, int last, int& number) {
    for (number = first; number < last; ++number) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const int length =
            std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1, "/tmp/.X11-unix/X%d", number);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address),
                   static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<size_t>(length))) == 0 &&
            ::listen(fd, 8) == 0)
            return fd;
        ::close(fd);
    }
    return -1;
}

} // namespace vorda
