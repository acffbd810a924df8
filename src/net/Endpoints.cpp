/*
 * Supplies the hosts, the port and the User-Agent text for network code, reading the environment
 * anew on each call. A variable that is unset or empty gives way to the built-in value, and
 * nothing is cached, so a change made in the environment takes effect at the next call.
 */
#include "net/Endpoints.h"
#include "base/Version.h"

#include <cstdlib>

namespace vorda {

namespace {

std::string FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // Copied into a string, since a later change of the environment may invalidate the pointer
    // from getenv.
    return value && *value ? std::string(value) : std::string(fallback);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

namespace Endpoints {

std::string WebHost() {
    return FromEnvironment("VORDA_WEB_HOST", "www.vorda.example");
}
std::string SyncHost() {
    return FromEnvironment("VORDA_SYNC_HOST", "service.vorda.example");
}
std::string UpdateHost() {
    return FromEnvironment("VORDA_UPDATE_HOST", "service.vorda.example");
}
std::string RatesHost() {
    return FromEnvironment("VORDA_RATES_HOST", "www.ecb.europa.eu");
}

std::vector<std::string> DaytimeHosts() {
    std::vector<std::string> hosts;
    if (const char* value = std::getenv("VORDA_DAYTIME_HOSTS")) {
        std::string_view rest = value;
        // Splits at commas and skips blank entries: "a, ,b" gives "a" and "b". Without a further
        // comma, substr takes the remainder and rest becomes empty, which ends the loop.
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const std::string_view entry = Trimmed(rest.substr(0, comma));
            if (!entry.empty())
                hosts.emplace_back(entry);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
    }
    // Also reached when the variable holds nothing but commas and blanks, so the list is never
    // empty.
    if (hosts.empty())
        hosts = {"time.nist.gov",       "time-a-g.nist.gov",   "time-b-g.nist.gov",   "time-c-g.nist.gov",
                 "time-d-g.nist.gov",   "time-e-g.nist.gov",   "time-a-wwv.nist.gov", "time-b-wwv.nist.gov",
                 "time-c-wwv.nist.gov", "time-d-wwv.nist.gov", "time-a-b.nist.gov",   "time-b-b.nist.gov"};
    return hosts;
}

int ExercisePort() {
    const char* value = std::getenv("VORDA_EXERCISE_PORT");
    // Zero stands for no usable port, whether the variable is unset or PortNumber returned 0.
    const int port = value ? PortNumber(Trimmed(value)) : 0;
    return port ? port : 53716;
}

} // namespace Endpoints

std::string UserAgent() {
    return std::string("Vorda/") + kProgramVersion + " (" + Endpoints::WebHost() + ")";
}

} // namespace vorda
