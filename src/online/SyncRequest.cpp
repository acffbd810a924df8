/*
 * Builds the form body in one string: an opening delimiter, then parts that each write the
 * delimiter the next part starts from.
 */
#include "online/SyncRequest.h"

namespace vorda {

namespace {

void Line(std::string& out, std::string_view text) {
    out += text;
    out += "\r\n";
}

void Delimiter(std::string& out) {
    out += "--";
    Line(out, kSyncBoundary);
}

// The empty line ends the part's header. The value is copied unescaped, so it must not contain the
// delimiter.
void Field(std::string& out, std::string_view name, std::string_view value) {
    out += "Content-Disposition: form-data; name=\"";
    out += name;
    Line(out, "\"");
    Line(out, "");
    Line(out, value);
    Delimiter(out);
}

std::string_view ActionField(SyncAction action) {
    switch (action) {
    case SyncAction::Put:
        return "put";
    case SyncAction::Get:
        return "get";
    case SyncAction::Check:
        // Leaves the switch so that a value outside the enum also ends in "check".
        break;
    }
    return "check";
}

} // namespace

std::string SyncRequestBody(SyncAction action, std::string_view installationId, std::string_view serviceId,
                            std::string_view fileText) {
    std::string out;
    out.reserve(512 + fileText.size());
    Delimiter(out);
    Field(out, "version", kSyncProgramVersion);
    Field(out, "serial", installationId);
    Field(out, ActionField(action), serviceId);
    // Other actions ignore fileText, though its size still counts in the reserve above.
    if (action == SyncAction::Put) {
        Line(out, "Content-Disposition: form-data; name=\"file\"; filename=\"vorda.ini\"");
        Line(out, "Content-Type: application/octet-stream");
        Line(out, "");
        Line(out, fileText);
        Delimiter(out);
    }
    return out;
}

} // namespace vorda
