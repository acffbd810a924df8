/*
 * Packs orders and events into length-prefixed fields and reads them back. Both directions share
 * AddField and ReadField, so a field may hold any bytes, newlines and colons included. An order is
 * decoded in one go from its complete text, while events are taken one at a time from a buffer
 * that may still be filling. The position of a field gives its meaning, so encoder and decoder
 * must keep the same order and number of fields.
 */
#include "net/FetchMessages.h"

#include <charconv>
#include <vector>

namespace vorda {

namespace {

// Comes first in an order and must match exactly; a change to the order's fields needs a new tag
// to keep differing builds from misreading each other.
constexpr std::string_view kOrderTag = "vorda-fetch 1";
// Longest length prefix accepted, which bounds the search for the colon.
constexpr size_t kLengthDigits = 10;
constexpr size_t kOrderFieldLimit = 16 * 1024 * 1024;

// The length counts the bytes of the field alone, without colon and newline: "GET" becomes
// "3:GET\n" and an empty field "0:\n".
void AddField(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
    out += '\n';
}

void AddField(std::string& out, int value) {
    AddField(out, std::to_string(value));
}

enum class FieldRead { Incomplete, Field, Broken };

// Reads the field at text[at]; on Field, field views into text and at moves past it.
FieldRead ReadField(std::string_view text, size_t& at, std::string_view& field, size_t maxField) {
    // Ten digits and the colon fit in these 11 bytes. If all 11 are there without a colon, more
    // input cannot help; with fewer, the colon may still arrive.
    const std::string_view head = text.substr(at, kLengthDigits + 1);
    const size_t found = head.find(':');
    if (found == std::string_view::npos)
        return head.size() > kLengthDigits ? FieldRead::Broken : FieldRead::Incomplete;
    const size_t colon = at + found;
    const size_t digits = found;
    size_t length = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + digits, length);
    // The digits must fill the whole prefix, so "3x:" is refused, as is a missing or signed
    // number. The length is checked against maxField here, before the addition below and before
    // waiting for that many bytes.
    if (digits == 0 || error != std::errc() || end != first + digits || length > maxField)
        return FieldRead::Broken;
    const size_t start = colon + 1;
    // The closing newline counts too: for "3:GET\n" four bytes must follow the colon.
    if (text.size() - start < length + 1)
        return FieldRead::Incomplete;
    if (text[start + length] != '\n')
        return FieldRead::Broken;
    field = text.substr(start, length);
    at = start + length + 1;
    return FieldRead::Field;
}

// Accepts a field that is a decimal number from end to end, with a minus sign allowed; empty text,
// trailing characters and values outside int give nullopt.
std::optional<int> ReadInt(std::string_view field) {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

std::optional<bool> ReadFlag(std::string_view field) {
    if (field == "1")
        return true;
    if (field == "0")
        return false;
    return std::nullopt;
}

// The tag and twelve values; must match the AddField calls in EncodeFetchOrder.
constexpr int kOrderFields = 13;
constexpr int kEventFields = 4;

} // namespace

std::string EncodeFetchOrder(const FetchOrder& order) {
    const HttpRequestDef& request = order.Request;
    const ConnectionSettings& connection = order.Connection;
    std::string out;
    AddField(out, kOrderTag);
    AddField(out, request.Method);
    AddField(out, request.Address.Text());
    AddField(out, request.ExtraHeaders);
    AddField(out, request.Body);
    AddField(out, connection.ProxyHost);
    AddField(out, connection.ProxyPort);
    AddField(out, connection.ProxyUser);
    AddField(out, connection.ProxyPassword);
    AddField(out, connection.ProxyEnabled ? 1 : 0);
    AddField(out, connection.ProxyAuto ? 1 : 0);
    // Scheme and port are sent beside the address text so that the reader can compare them with
    // its own parse of that text.
    AddField(out, request.Address.Secure() ? 1 : 0);
    AddField(out, request.Address.Port);
    return out;
}

// The fields are views into text, which must stay alive until the order is filled in.
std::optional<FetchOrder> DecodeFetchOrder(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (at < text.size()) {
        std::string_view field;
        // The input has already ended here, so an incomplete field is as final as a broken one.
        if (ReadField(text, at, field, kOrderFieldLimit) != FieldRead::Field)
            return std::nullopt;
        fields.push_back(field);
    }
    if (fields.size() != kOrderFields || fields[0] != kOrderTag)
        return std::nullopt;
    FetchOrder order;
    HttpRequestDef& request = order.Request;
    ConnectionSettings& connection = order.Connection;
    request.Method = fields[1];
    request.Address = ParseWebAddress(fields[2]);
    request.ExtraHeaders = fields[3];
    request.Body = fields[4];
    connection.ProxyHost = fields[5];
    const std::optional<int> proxyPort = ReadInt(fields[6]);
    connection.ProxyUser = fields[7];
    connection.ProxyPassword = fields[8];
    const std::optional<bool> enabled = ReadFlag(fields[9]);
    const std::optional<bool> automatic = ReadFlag(fields[10]);
    const std::optional<bool> secure = ReadFlag(fields[11]);
    const std::optional<int> port = ReadInt(fields[12]);
    // The address must read back as the one written: same scheme and port.
    if (!proxyPort || !enabled || !automatic || !secure || !port || request.Method.empty() ||
        HasControlBytes(request.Method) || !request.Address.Valid() || request.Address.Secure() != *secure ||
        request.Address.Port != *port)
        return std::nullopt;
    connection.ProxyPort = *proxyPort;
    connection.ProxyEnabled = *enabled;
    connection.ProxyAuto = *automatic;
    return order;
}

std::string EncodeFetchEvent(const FetchEvent& event) {
    // Indexed by the value of FetchEvent::Kind, so the names must stay in the order of that enum.
    // A connected event reads "9:connected\n1:0\n1:0\n0:\n".
    static constexpr std::string_view kinds[] = {"connected", "finished", "failed", "refused"};
    std::string out;
    out.reserve(event.Text.size() + 48);
    AddField(out, kinds[static_cast<int>(event.What)]);
    AddField(out, event.Stage);
    AddField(out, event.Code);
    AddField(out, event.Text);
    return out;
}

// Parses from the front on each call and remembers nothing between calls. Buffer and event stay
// untouched unless a whole valid event was read.
FetchRead TakeFetchEvent(std::string& buffer, FetchEvent& event, size_t maxField) {
    std::string_view fields[kEventFields];
    size_t at = 0;
    for (std::string_view& field : fields) {
        switch (ReadField(buffer, at, field, maxField)) {
        case FieldRead::Incomplete:
            return FetchRead::Incomplete;
        case FieldRead::Broken:
            return FetchRead::Broken;
        case FieldRead::Field:
            break;
        }
    }
    const std::string_view kind = fields[0];
    const std::optional<int> stage = ReadInt(fields[1]);
    const std::optional<int> code = ReadInt(fields[2]);
    if (!stage || !code)
        return FetchRead::Broken;
    if (kind == "connected")
        event.What = FetchEvent::Kind::Connected;
    else if (kind == "finished")
        event.What = FetchEvent::Kind::Finished;
    else if (kind == "failed")
        event.What = FetchEvent::Kind::Failed;
    else if (kind == "refused")
        event.What = FetchEvent::Kind::Refused;
    else
        return FetchRead::Broken;
    event.Stage = *stage;
    event.Code = *code;
    // Copied before the erase below, because the fields are views into buffer.
    event.Text.assign(fields[3]);
    // Removes just this event; bytes of a following one stay for the next call.
    buffer.erase(0, at);
    return FetchRead::Event;
}

} // namespace vorda
