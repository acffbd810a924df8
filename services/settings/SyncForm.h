#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorda {

// Reading the form that the "Vorda Sync" dialog posts. The dialog ends its
// form with a plain delimiter line and no closing "--", which general form
// readers refuse, so the service reads the form itself. Plain C++ so that a
// fuzzer and the tests reach it without a server.

struct FormPart {
    std::string_view Name;
    std::string_view FileName;
    std::string_view Content;
};

// The boundary parameter of a multipart/form-data content type (quoted or
// not); nullopt for another type or a missing or over-long boundary.
std::optional<std::string_view> FormBoundary(std::string_view contentType);

// The parts of a multipart body, in order; nullopt when the body is not a
// well-formed form. The last delimiter may or may not carry the closing "--".
// Views point into body.
std::optional<std::vector<FormPart>> ReadMultipartForm(std::string_view boundary, std::string_view body);

enum class SyncVerb { Check, Put, Get };

struct SyncRequestDef {
    SyncVerb Verb = SyncVerb::Check;
    std::string ServiceId;      // blanks around it removed
    std::string InstallationId; // "serial", as SerialText keeps it
    std::string Version;
    std::string_view File; // put only; points into the body
};

// The request of a form: the first of "check", "put" and "get" decides.
// nullopt when the form is malformed, names no action or a put has no file.
std::optional<SyncRequestDef> ReadSyncRequest(std::string_view contentType, std::string_view body);

// The characters of typed that an installation's serial may hold (letters,
// digits, '-', '_', '.'), at most kMaxSerialLength of them; the rest is left
// out, so no stored or printed serial carries control characters or line ends.
inline constexpr size_t kMaxSerialLength = 64;
std::string SerialText(std::string_view typed);

// "OK" + " " + change time + LF, then for a get the stored file.
std::string SyncReplyText(int64_t changeTime, std::string_view file = {});

} // namespace vorda
