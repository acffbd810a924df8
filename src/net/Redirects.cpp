/*
 * Decides whether a redirect may be followed and builds the request that follows it.
 * RedirectChain::Next turns a Location into a checked target or a refusal text; for a target,
 * RedirectResendsBodyElsewhere tells whether a body would go to another host, and
 * RedirectedRequest makes the next request. Both ask BecomesGet, so they agree on when the body is
 * dropped.
 */
#include "net/Redirects.h"

#include "base/AddressKinds.h"
#include "base/Translatable.h"
#include "net/NetworkTexts.h"

#include <cctype>
#include <initializer_list>

namespace vorda {

namespace {

// lowerName must be in lower case, since only the line is folded. The names passed here end in
// ':', so a longer header name does not match.
bool StartsWithName(std::string_view line, std::string_view lowerName) {
    if (line.size() < lowerName.size())
        return false;
    for (size_t i = 0; i < lowerName.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != lowerName[i])
            return false;
    return true;
}

// The header lines without those that start with one of names.
std::string WithoutHeaders(std::string_view headers, std::initializer_list<std::string_view> names) {
    std::string out;
    while (!headers.empty()) {
        const size_t lf = headers.find('\n');
        // The line keeps its LF, and a last line without one is taken whole, so each pass shortens
        // headers and the loop ends.
        const std::string_view line = headers.substr(0, lf == std::string_view::npos ? lf : lf + 1);
        headers.remove_prefix(line.size());
        bool dropped = false;
        for (std::string_view name : names)
            dropped = dropped || StartsWithName(line, name);
        if (!dropped)
            out += line;
    }
    return out;
}

// A 303 fetches the target with GET (a HEAD stays a HEAD).
bool BecomesGet(const HttpRequestDef& request, int status) {
    return status == 303 && request.Method != "GET" && request.Method != "HEAD";
}

} // namespace

bool IsRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

RedirectStep RedirectChain::Next(const WebAddress& from, std::string_view location, const RedirectScope& scope) {
    // Refused redirects count too: the sixth call without a Reset is refused whatever its
    // location.
    if (++Followed > MaxRedirectsInRow)
        return {std::nullopt, QT_TRANSLATE_NOOP("vorda::NetworkText", "Too many redirects")};
    if (location.empty())
        return {std::nullopt, QT_TRANSLATE_NOOP("vorda::NetworkText", "Redirect without a location")};
    if (HasControlBytes(location))
        return {std::nullopt,
                QT_TRANSLATE_NOOP("vorda::NetworkText", "Redirect refused: control characters in the location")};
    WebAddress target = ResolveLocation(from, location);
    if (!target.Valid())
        return {std::nullopt, FillIn(kRedirectRefused, {target.Problem})};
    if (from.Secure() && !target.Secure())
        return {std::nullopt, QT_TRANSLATE_NOOP("vorda::NetworkText", "Redirect from https to http refused")};
    const auto ours = [&](const std::string& host) {
        return IsLoopbackHost(host) || ClassifyAddress(host, scope.ThisMachine) == AddressKind::ThisMachine;
    };
    // A redirect within this machine is allowed: it is enough that from names it or that the peer
    // was one of its addresses.
    if (ours(target.Host) && !scope.FromThisMachine && !ours(from.Host))
        return {std::nullopt, QT_TRANSLATE_NOOP("vorda::NetworkText", "Redirect to a local address refused")};
    // OriginPublic speaks of the chain's first host, so a later hop does not lift this rule.
    if (scope.OriginPublic && ClassifyAddress(target.Host, scope.ThisMachine) == AddressKind::Private)
        return {std::nullopt, QT_TRANSLATE_NOOP("vorda::NetworkText", "Redirect to a private address refused")};
    return {std::move(target), {}};
}

HttpRequestDef RedirectedRequest(const HttpRequestDef& request, int status, const WebAddress& target) {
    HttpRequestDef next = request;
    next.Address = target;
    if (BecomesGet(request, status)) {
        next.Method = "GET";
        next.Body.clear();
        // These lines describe the body that was just cleared.
        next.ExtraHeaders = WithoutHeaders(next.ExtraHeaders, {"content-length:", "content-type:"});
    }
    if (!SameHost(request.Address.Host, target.Host))
        next.ExtraHeaders = WithoutHeaders(next.ExtraHeaders, {"cookie:"});
    return next;
}

bool RedirectResendsBodyElsewhere(const HttpRequestDef& request, int status, const WebAddress& target) {
    const bool hasBody = !request.Body.empty() || request.Method == "POST" || request.Method == "PUT";
    // A POST redirected to another host gives true for a 307 but false for a 303, which drops the
    // body.
    return hasBody && !BecomesGet(request, status) && !SameHost(request.Address.Host, target.Host);
}

} // namespace vorda
