#include "service/HistoryCommand.h"

#include "settings/ServiceIds.h"
#include "settings/SyncForm.h"

#include <termios.h>
#include <unistd.h>

#include <ctime>
#include <string>

namespace vorda {

namespace {

// The first line of in, trimmed; at most a few hundred characters are kept.
std::string ReadIdLine(std::FILE* in) {
    const int fd = ::fileno(in);
    termios saved{};
    const bool terminal = ::isatty(fd) && ::tcgetattr(fd, &saved) == 0;
    if (terminal) {
        std::fputs("Service ID: ", stderr);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    std::string line;
    for (int c = std::fgetc(in); c != EOF && c != '\n'; c = std::fgetc(in))
        if (line.size() < 256)
            line += static_cast<char>(c);
    if (terminal) {
        ::tcsetattr(fd, TCSAFLUSH, &saved);
        std::fputs("\n", stderr);
    }
    // Blanks around it, and the CR of a file with CR LF line ends, are not part of the ID.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

int PrintHistory(SettingsStore& store, std::FILE* in, std::FILE* out) {
    const std::string id = NormalServiceId(ReadIdLine(in));
    if (id.empty()) {
        std::fprintf(stderr, "vorda-service: standard input holds no service ID\n");
        return 1;
    }
    for (const SettingsStore::CopyInfo& copy : store.History(ServiceIdHash(id))) {
        char when[32] = "";
        const std::time_t changed = static_cast<std::time_t>(copy.Changed);
        std::tm utc{};
        gmtime_r(&changed, &utc);
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &utc);
        // The store keeps only a serial's own characters; this holds for copies of any age.
        std::fprintf(out, "%lld %lld %s UTC %lld bytes from %s\n", static_cast<long long>(copy.Sequence),
                     static_cast<long long>(copy.Changed), when, static_cast<long long>(copy.Size),
                     SerialText(copy.InstallationId).c_str());
    }
    return 0;
}

} // namespace vorda
