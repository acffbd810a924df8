#include "service/AccessLog.h"

#include <cstdio>
#include <mutex>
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
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace vorda
