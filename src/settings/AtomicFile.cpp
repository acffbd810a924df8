/*
 * Replaces a file in one step by way of a temporary. WriteFileAtomically resolves links with
 * FollowLinks, checks the present file, fills a temporary in the same folder and renames it into
 * place. RemoveStaleTemporaries clears what an interrupted write left, and uses the same
 * FollowLinks and TempPrefix, so both agree on folder and name.
 */
#include "settings/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vorda {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40; // as the kernel's own limit on a chain of links
constexpr const char* kTempMarker = ".tmp-";
constexpr size_t kTempRandomChars = 6;

// write may take only part of the bytes, so the loop goes on with the rest. An interrupting signal
// means another try, and 0 counts as failure so that the loop cannot spin.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// "." + name + ".tmp-": the temporaries of a file, hidden and of a form no user picks.
std::string TempPrefix(const fs::path& path) {
    return "." + path.filename().string() + kTempMarker;
}

} // namespace

std::string FollowLinks(const std::string& path) {
    fs::path at(path);
    std::error_code ec;
    for (int i = 0; i < kMaxLinks && fs::is_symlink(fs::symlink_status(at, ec)); ++i) {
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) {
            break;
        }
        // A relative target counts from the link's folder, not the working directory: /a/cfg
        // pointing to ../b/cfg gives /a/../b/cfg.
        at = target.is_absolute() ? target : FolderOf(at) / target;
    }
    return at.string();
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const fs::path target(FollowLinks(path));
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        // The mode bits are tested too, because access lets root write a file of mode 0444.
        const bool readOnly = (old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
        if (!S_ISREG(old.st_mode) || readOnly) {
            return false;
        }
    }
    std::string temp = (FolderOf(target) / TempPrefix(target)).string() + std::string(kTempRandomChars, 'X');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    if (exists) {
        // Best effort: only root may give a file away, and then it stays its owner's.
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
    }
    // Must follow fchown, which can clear the set-user-ID and set-group-ID bits.
    bool ok = ::fchmod(fd, exists ? old.st_mode & 07777 : 0600) == 0;
    // Flushed before the rename, or a crash could leave the new name on missing data.
    ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is closed after a failure as well.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Not to be run during a write of the same path, whose live temporary has a name of the same form.
void RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(FollowLinks(path));
    const std::string prefix = TempPrefix(target);
    std::error_code ec;
    for (auto it = fs::directory_iterator(FolderOf(target), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + kTempRandomChars && name.compare(0, prefix.size(), prefix) == 0 &&
            it->is_regular_file(ec)) {
            fs::remove(it->path(), ec);
        }
    }
}

} // namespace vorda
