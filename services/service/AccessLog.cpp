#include "service/AccessLog.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace vorda {

namespace {

constexpr size_t MaxField = 200;

// Visible ASCII only, at most MaxField characters; "-" for nothing.
std::string Field(std::string_view text) {
    if (text.empty())
        return "-";
    std::string field;
    for (const char c : text.substr(0, MaxField))
        field += c > ' ' && c < 0x7f ? c : '?';
    if (text.size() > MaxField)
        field += "...";
    return field;
}

} // namespace

std::string AccessLogLine(std::time_t when, const BufferedServer::Exchange& exchange) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char time[32] = "";
    std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(time) + " " + Field(exchange.Address) + " " + Field(exchange.Method) + " " +
           Field(exchange.Path) + " " + std::to_string(exchange.Status) + " " + std::to_string(exchange.Bytes) + " " +
           std::to_string(exchange.Took.count()) + "ms";
}

void WriteAccessLogLine(const std::string& line) {
    // One write a line and no lock of the program's: the system keeps a write whole, so the
    // lines of threads answering at once never mix (they are far shorter than a pipe's buffer).
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (written > 0)
            done += static_cast<size_t>(written);
        else if (written < 0 && errno == EINTR)
            continue;
        else
            return; // nowhere to write to: the answers go on without their lines
    }
}

} // namespace vorda
