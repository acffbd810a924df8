#pragma once

// What a release file is, in the one line the release key signs beside it:
//
//   "RELEASE <kind> <version> <size> <sha256>\n"
//
// kind "program" (version dotted, "1.90") or "cities" (version the database's "dt"
// number), size the file's length in bytes, sha256 its SHA-256 as 64 lower-case hex
// digits. The signature of this line binds the file's bytes to what it is, so an older
// release, signed in its day, cannot be passed off as an update.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorda {

inline constexpr std::string_view kProgramRelease = "program";
inline constexpr std::string_view kCitiesRelease = "cities";

struct ReleaseHeaderDef {
    std::string Kind;
    std::string Version;
    size_t Size = 0;
    std::string Sha256Hex;
};

// The line read back; nullopt unless it is exactly one such line (with its line feed).
std::optional<ReleaseHeaderDef> ReadReleaseHeader(std::string_view line);

// -1, 0 or 1 as dotted version a is older than, equal to or newer than b
// ("1.89" < "1.90" < "1.100"); text that is no number counts as 0.
int CompareVersions(std::string_view a, std::string_view b);

// The leading decimal number of text (a "dt" number), 0 when there is none.
long long LeadingNumber(std::string_view text);

} // namespace vorda
