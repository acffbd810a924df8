/*
 * Decides whether a redirect may be followed and builds the request that follows it.
 * RedirectChain::Next turns a Location into a checked address or a refusal text; RedirectedRequest
 * then puts that address into a copy of the old request. The count in RedirectChain is the one
 * piece of state, and it grows until Reset.
 */
#include "net/Redirects.h"

#include <cctype>

namespace {

// Only line is folded to lower case, so lowerName has to be given in lower case.
bool StartsWithName(std::string_view line, std::string_view lowerName) {
    if (line.size() < lowerName.size())
        return false;
    for (size_t i = 0; i < lowerName.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != lowerName[i])
            return false;
    return true;
}

// The header lines without those that describe a body.
std::string WithoutBodyHeaders(std::string_view headers) {
    std::string out;
    while (!headers.empty()) {
        const size_t lf = headers.find('\n');
        // The line keeps its "\n", and a last line without one runs to the end, so each pass
        // consumes at least one byte.
        const std::string_view line = headers.substr(0, lf == std::string_view::npos ? lf : lf + 1);
        headers.remove_prefix(line.size());
        if (!StartsWithName(line, "content-length:") && !StartsWithName(line, "content-type:"))
            out += line;
    }
    return out;
}

} // namespace

bool IsRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

RedirectStep RedirectChain::Next(const WebAddress& from, std::string_view location) {
    // Counted before the other checks, so a refused redirect uses up a turn too.
    if (++count_ > MaxRedirectsInRow)
        return {std::nullopt, "Too many redirects"};
    if (location.empty())
        return {std::nullopt, "Redirect without a location"};
    if (HasControlBytes(location))
        return {std::nullopt, "Redirect refused: control characters in the location"};
    WebAddress target = ResolveLocation(from, location);
    if (!target.Valid())
        return {std::nullopt, "Redirect refused: " + target.Problem};
    if (from.Secure() && !target.Secure())
        return {std::nullopt, "Redirect from https to http refused"};
    if (IsLoopbackHost(target.Host) && !IsLoopbackHost(from.Host))
        return {std::nullopt, "Redirect to a local address refused"};
    return {std::move(target), {}};
}

HttpRequestDef RedirectedRequest(const HttpRequestDef& request, int status, const WebAddress& target) {
    HttpRequestDef next = request;
    next.Address = target;
    if (status == 303 && request.Method != "GET" && request.Method != "HEAD") {
        next.Method = "GET";
        next.Body.clear();
        next.ExtraHeaders = WithoutBodyHeaders(request.ExtraHeaders);
    }
    return next;
}
