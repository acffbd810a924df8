/*
 * Turns the posted multipart form into a request and builds the text of the reply. ReadSyncRequest
 * takes the boundary from the content type, has the body split into parts at that boundary, and
 * picks the parts it knows by name. Any step that meets malformed input gives nullopt, which
 * passes straight up to the caller. Part contents stay views into the body, so the file is not
 * copied, and the body must outlive the request.
 */
#include "settings/SyncForm.h"

#include <cctype>

namespace vorda {

namespace {

constexpr size_t MaxBoundary = 70; // RFC 2046
constexpr size_t MaxParts = 16;
constexpr size_t MaxHeaderLines = 8;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    // The casts matter: tolower is undefined for a negative char, which bytes above 127 can be.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Takes one line off the front of rest, without its CR LF (or lone LF).
std::optional<std::string_view> TakeLine(std::string_view& rest) {
    // Without a line feed there is no whole line: the result is nullopt and rest stays as it was.
    const size_t lf = rest.find('\n');
    if (lf == std::string_view::npos)
        return std::nullopt;
    std::string_view line = rest.substr(0, lf);
    rest.remove_prefix(lf + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// The value of a parameter like name="x" in a header value; quoted or bare.
std::optional<std::string_view> Parameter(std::string_view header, std::string_view name) {
    size_t pos = 0;
    while ((pos = header.find(';', pos)) != std::string_view::npos) {
        ++pos;
        std::string_view rest = header.substr(pos);
        while (!rest.empty() && IsBlank(rest.front()))
            rest.remove_prefix(1);
        // The '=' must follow the name directly, so a longer parameter that merely starts with the
        // name does not match.
        if (!StartsWithNoCase(rest, name) || rest.size() <= name.size() || rest[name.size()] != '=')
            continue;
        rest.remove_prefix(name.size() + 1);
        if (!rest.empty() && rest.front() == '"') {
            const size_t close = rest.find('"', 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            // An empty quoted value gives an empty view, not nullopt, so callers can tell it from
            // a missing parameter.
            return rest.substr(1, close - 1);
        }
        // For the last parameter there is no ';', and substr then runs to the end of the header.
        const size_t end = rest.find(';');
        return Trimmed(rest.substr(0, end));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string_view> FormBoundary(std::string_view contentType) {
    if (!StartsWithNoCase(Trimmed(contentType), "multipart/form-data"))
        return std::nullopt;
    const std::optional<std::string_view> boundary = Parameter(contentType, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > MaxBoundary)
        return std::nullopt;
    return boundary;
}

std::optional<std::vector<FormPart>> ReadMultipartForm(std::string_view boundary, std::string_view body) {
    if (boundary.empty())
        return std::nullopt;
    const std::string delimiter = "--" + std::string(boundary);
    // The first delimiter opens the body (no preamble is expected from the client).
    if (!body.starts_with(delimiter))
        return std::nullopt;
    std::string_view rest = body.substr(delimiter.size());
    // Only the LF is part of the search text, so bodies with CR LF and with lone LF both match; a
    // CR before it is cut from the content afterwards. For "abc", CR, LF and the delimiter, the
    // match is at 4, the content is first "abc" with its CR, then "abc".
    const std::string inner = "\n" + delimiter; // CR LF before it belongs to the delimiter
    std::vector<FormPart> parts;
    for (;;) {
        // After a delimiter: "--" closes the form; otherwise the line must end here.
        if (rest.starts_with("--"))
            return parts;
        if (rest.empty())
            return parts; // the dialog's form: the last delimiter's line ending was its last byte
        // Blanks after the delimiter are allowed, but other text there means that this is not a
        // real delimiter line.
        const std::optional<std::string_view> after = TakeLine(rest);
        if (!after || !Trimmed(*after).empty())
            return std::nullopt;
        if (rest.empty())
            return parts;
        // Checked only when a further part begins, so a form of exactly MaxParts parts is still
        // accepted.
        if (parts.size() == MaxParts)
            return std::nullopt;

        FormPart part;
        bool named = false;
        for (size_t lines = 0;; ++lines) {
            const std::optional<std::string_view> header = TakeLine(rest);
            // The count starts at 0, so the blank line must come ninth at the latest, after no
            // more than eight header lines.
            if (!header || lines > MaxHeaderLines)
                return std::nullopt;
            if (header->empty())
                break;
            if (StartsWithNoCase(*header, "Content-Disposition:")) {
                // 20 is the length of "Content-Disposition:". Other headers are skipped, but they
                // count towards the limit.
                const std::string_view value = header->substr(20);
                if (!StartsWithNoCase(Trimmed(value), "form-data"))
                    return std::nullopt;
                const std::optional<std::string_view> name = Parameter(value, "name");
                if (!name)
                    return std::nullopt;
                part.Name = *name;
                named = true;
                if (const std::optional<std::string_view> file = Parameter(value, "filename"))
                    part.FileName = *file;
            }
        }
        if (!named)
            return std::nullopt;
        // The search starts after the blank line, so even an empty part needs its own line break
        // before the next delimiter. A part that no delimiter ends makes the whole form malformed.
        const size_t end = rest.find(inner);
        if (end == std::string_view::npos)
            return std::nullopt;
        std::string_view content = rest.substr(0, end);
        if (!content.empty() && content.back() == '\r')
            content.remove_suffix(1);
        part.Content = content;
        parts.push_back(part);
        // Leaves rest just behind a delimiter, the same state as after the first one, which the
        // top of the loop relies on.
        rest.remove_prefix(end + inner.size());
    }
}

std::optional<SyncRequestDef> ReadSyncRequest(std::string_view contentType, std::string_view body) {
    const std::optional<std::string_view> boundary = FormBoundary(contentType);
    if (!boundary)
        return std::nullopt;
    const std::optional<std::vector<FormPart>> parts = ReadMultipartForm(*boundary, body);
    if (!parts)
        return std::nullopt;
    SyncRequestDef request;
    bool haveVerb = false;
    bool haveFile = false;
    // Of repeated version, serial or file parts the last one counts, but of the verbs the first.
    // Parts with other names are ignored.
    for (const FormPart& part : *parts) {
        if (part.Name == "version") {
            request.Version = Trimmed(part.Content);
        } else if (part.Name == "serial") {
            request.InstallationId = SerialText(part.Content);
        } else if (part.Name == "file") {
            // Kept byte for byte, unlike the text fields. The separate flag lets a put with an
            // empty file through, while a put without a file part is refused.
            request.File = part.Content;
            haveFile = true;
        } else if (!haveVerb && (part.Name == "check" || part.Name == "put" || part.Name == "get")) {
            request.Verb = part.Name == "check" ? SyncVerb::Check : part.Name == "put" ? SyncVerb::Put : SyncVerb::Get;
            request.ServiceId = Trimmed(part.Content);
            haveVerb = true;
        }
    }
    if (!haveVerb || (request.Verb == SyncVerb::Put && !haveFile))
        return std::nullopt;
    return request;
}

std::string SyncReplyText(int64_t changeTime, std::string_view file) {
    // A known ID with nothing stored has change time 0, so its reply is "OK 0" and a line feed.
    std::string out = "OK " + std::to_string(changeTime) + "\n";
    out += file;
    return out;
}

std::string SerialText(std::string_view typed) {
    std::string serial;
    for (const char c : typed) {
        // The limit counts kept characters, not typed ones: "My PC 01" becomes "MyPC01" and uses
        // six of the 64. Cleaning a cleaned serial changes nothing, so it may be applied again on
        // reading.
        if (serial.size() == kMaxSerialLength)
            break;
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (letterOrDigit || c == '-' || c == '_' || c == '.')
            serial += c;
    }
    return serial;
}

} // namespace vorda
