#include "platform/LocalZoneWatch.h"

#include <cstdlib>
#include <sys/stat.h>

namespace vorda {

namespace {

constexpr const char* kSystemZoneFile = "/etc/localtime";
constexpr const char* kZoneFolder = "/usr/share/zoneinfo";

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The same zone name written another way ("/./x" for "/x", "./x" for "x"), so
// that the library, which skips its reading while TZ is unchanged, reads again.
std::string OtherSpelling(const std::string& name) {
    return name.front() == '/' ? "/." + name : "./" + name;
}

} // namespace

bool LocalZoneWatch::FileIdentity::operator==(const FileIdentity& other) const {
    return Exists == other.Exists && Device == other.Device && Inode == other.Inode && Size == other.Size &&
           SameTime(Modified, other.Modified) && SameTime(Changed, other.Changed);
}

std::string LocalZoneWatch::ZoneFile(const char* tz) {
    if (tz == nullptr)
        return kSystemZoneFile;
    std::string name = tz[0] == ':' ? tz + 1 : tz;
    if (name.empty())
        return {}; // UTC, no file
    if (name.front() == '/')
        return name;
    const char* folder = std::getenv("TZDIR");
    return std::string(folder != nullptr && *folder != '\0' ? folder : kZoneFolder) + "/" + name;
}

LocalZoneWatch::FileIdentity LocalZoneWatch::IdentityOf(const std::string& path) {
    FileIdentity id;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return id;
    id.Exists = true;
    id.Device = st.st_dev;
    id.Inode = st.st_ino;
    id.Size = st.st_size;
    id.Modified = st.st_mtim;
    id.Changed = st.st_ctim;
    return id;
}

void LocalZoneWatch::Check() {
    if (!Started) {
        Started = true;
        const char* tz = std::getenv("TZ");
        TzSet = tz != nullptr;
        Tz = TzSet ? tz : "";
        Last = IdentityOf(ZoneFile(tz));
        return;
    }
    const FileIdentity now = IdentityOf(ZoneFile(TzSet ? Tz.c_str() : nullptr));
    if (now == Last)
        return;
    Last = now;
    Reload();
}

void LocalZoneWatch::Reload() {
    const std::string name = Tz[0] == ':' ? Tz.substr(1) : Tz;
    if (TzSet && !name.empty()) {
        // With TZ unchanged the library keeps what it read: flip between two spellings of the name.
        Respelled = !Respelled;
        ::setenv("TZ", Respelled ? OtherSpelling(name).c_str() : Tz.c_str(), 1);
    }
    ::tzset();
}

} // namespace vorda
