#pragma once

#include <ctime>
#include <string>
#include <sys/types.h>

namespace vorda {

// The C library reads the computer's time zone once; a zone changed while the
// program runs ("/etc/localtime" replaced, or the file TZ names) would never
// show. Check, once a tick, looks at that file (one stat) and has the library
// read the zone again when the file is another one or was rewritten.
class LocalZoneWatch final {
public:
    void Check();

private:
    struct FileIdentity {
        bool Exists = false;
        dev_t Device = 0;
        ino_t Inode = 0;
        off_t Size = 0;
        timespec Modified{};
        timespec Changed{};
        bool operator==(const FileIdentity& other) const;
    };

    static std::string ZoneFile(const char* tz);
    static FileIdentity IdentityOf(const std::string& path);
    void Reload();

    bool Started = false;
    std::string Tz; // TZ as found at the first check; empty when unset
    bool TzSet = false;
    bool Respelled = false; // TZ holds the other spelling of the same name (see Reload)
    FileIdentity Last;
};

} // namespace vorda
