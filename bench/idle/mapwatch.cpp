// Starts a program and reports how long its top-level windows of one WM_CLASS took to be
// mapped: prints "PID FIRST_MS ALL_MS" once COUNT of them are, and leaves the program running.
// Windows narrower than 30 pixels (tray icons) are not counted.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <set>
#include <unistd.h>

namespace vorda {

namespace {

long long NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

bool Counts(Display* d, Window w, const char* wmClass) {
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint))
        return false;
    const bool match = hint.res_class && strcasecmp(hint.res_class, wmClass) == 0;
    XFree(hint.res_name);
    XFree(hint.res_class);
    XWindowAttributes a{};
    return match && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && a.width >= 30;
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

} // namespace vorda

int main(int argc, char** argv) {
    using namespace vorda;
    if (argc < 5) {
        std::fprintf(stderr, "usage: mapwatch WMCLASS COUNT TIMEOUT_S PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* wmClass = argv[1];
    const int wanted = std::atoi(argv[2]);
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 2;
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const long long start = NowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(2, 1); // the program's output must not hold the caller's pipe open
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    const long long deadline = start + std::atoll(argv[3]) * 1000000000LL;
    std::set<Window> watched, mapped;
    long long first = -1, all = -1;
    auto seen = [&](Window w) {
        if (mapped.count(w) || !Counts(d, w, wmClass))
            return;
        mapped.insert(w);
        const long long t = NowNs();
        if (first < 0)
            first = t;
        if (static_cast<int>(mapped.size()) >= wanted && all < 0)
            all = t;
    };
    while (all < 0 && NowNs() < deadline) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
                const Window w = e.xcreatewindow.window;
                watched.insert(w);
                XSelectInput(d, w, StructureNotifyMask | PropertyChangeMask);
                seen(w); // it may have been mapped before the selection took
            } else if (e.type == MapNotify || e.type == PropertyNotify || e.type == ConfigureNotify) {
                const Window w = e.type == MapNotify        ? e.xmap.window
                                 : e.type == PropertyNotify ? e.xproperty.window
                                                            : e.xconfigure.window;
                if (watched.count(w))
                    seen(w);
            }
        }
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 5);
    }
    std::printf("%d %.1f %.1f\n", pid, first < 0 ? -1.0 : (first - start) / 1e6, all < 0 ? -1.0 : (all - start) / 1e6);
    return all < 0 ? 1 : 0;
}
