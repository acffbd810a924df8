#pragma once

// Whether a downloaded file is a genuine release newer than what this program has:
// the release line after it is signed by the release key, names the verdict's kind,
// the file's exact size and SHA-256, and a version above the installed one.

#include "online/UpdateReply.h"

#include <string_view>

namespace vorda {

struct InstalledRelease {
    std::string_view Program; // this program's version, "1.89"
    long long Cities = 0;     // the "dt" number of the city database in use
};

enum class ReleaseCheck { Genuine, NotSigned, NotNewer };

// For a NewProgram or NewCities reply; for NewerProgram, which carries no file, the release
// line alone (signed, a program, newer).
ReleaseCheck CheckRelease(const UpdateReplyDef& reply, std::string_view publicKey, const InstalledRelease& installed);

} // namespace vorda
