/*
 * Reads the published program and cities releases from disk, keeps them as one shared offer, and
 * chooses what a client is told. Current compares file stamps and reads the folders again only
 * when something changed. UpdateVerdict then picks a release from the offer, and VerdictReply
 * presents its head, file and tail as one run of bytes. File contents are read from open
 * descriptors as they are sent, so an offer in use stays valid after a newer release is put in its
 * place.
 */
#include "update/ReleaseFolder.h"

#include "online/ReleaseHeader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorda {

namespace {

constexpr int kReadAttempts = 3;       // a folder that changes while it is read is read again
constexpr size_t kSmallFileCap = 4096; // signatures and release lines are far shorter

struct Unit {
    const char* Folder;
    std::string_view Kind;
    const char* FileName;
};
// The order counts: Current takes the first as the program and the second as the cities.
constexpr Unit kUnits[] = {{"program", kProgramRelease, "vorda.deb"}, {"cities", kCitiesRelease, "cities.dat"}};

std::string Trimmed(std::string text) {
    const char* blanks = " \t\r\n";
    // For text of blanks only, npos makes this erase everything, and the next line then erases
    // from 0 of an empty string.
    text.erase(0, text.find_first_not_of(blanks));
    text.erase(text.find_last_not_of(blanks) + 1);
    return text;
}

bool IsSignatureHex(const std::string& text) {
    return text.size() == 128 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

ReleaseFolder::Stamp StampOf(const struct stat& info) {
    // Device and inode are included so that a file replaced by another of the same size and time
    // still shows as changed.
    return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
            static_cast<unsigned long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
            static_cast<long long>(info.st_mtim.tv_nsec)};
}

ReleaseFolder::Stamp PathStamp(const std::string& path) {
    struct stat info {};
    // A path that cannot be read gets the default stamp, so a file that stays missing counts as
    // unchanged and does not cause a new reading on each call.
    return ::stat(path.c_str(), &info) == 0 ? StampOf(info) : ReleaseFolder::Stamp{};
}

ReleaseFolder::Stamp DescriptorStamp(int descriptor) {
    struct stat info {};
    return descriptor >= 0 && ::fstat(descriptor, &info) == 0 ? StampOf(info) : ReleaseFolder::Stamp{};
}

std::vector<std::string> UnitFiles(const Unit& unit) {
    // ReadUnit picks the files by their place in this list, so the order must stay: content, its
    // signature, release line, its signature.
    return {unit.FileName, std::string(unit.FileName) + ".sig", "release", "release.sig"};
}

// The stamps of every file of every unit, as the paths show them now.
std::vector<ReleaseFolder::Stamp> FolderStamps(const std::string& path) {
    // Folder first, then its files, unit by unit: the same order in which ReadUnit appends, since
    // Current compares the two lists element by element.
    std::vector<ReleaseFolder::Stamp> stamps;
    for (const Unit& unit : kUnits) {
        const std::string folder = path + "/" + unit.Folder;
        stamps.push_back(PathStamp(folder));
        for (const std::string& name : UnitFiles(unit))
            stamps.push_back(PathStamp(folder + "/" + name));
    }
    return stamps;
}

std::optional<std::string> ReadSmall(int descriptor) {
    if (descriptor < 0)
        return std::nullopt;
    std::string text(kSmallFileCap, '\0');
    size_t used = 0;
    while (used < text.size()) {
        const ssize_t got = ::pread(descriptor, text.data() + used, text.size() - used, static_cast<off_t>(used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        used += static_cast<size_t>(got);
    }
    // A full buffer may mean that more follows, so the file is refused instead of cut short; the
    // longest accepted is 4095 bytes.
    if (used == text.size())
        return std::nullopt;
    text.resize(used);
    return text;
}

// One unit through one open folder, so every file comes from the same publish. The
// stamps of the folder and of its files are appended as the open descriptors show them.
std::optional<ReleaseFile> ReadUnit(const std::string& path, const Unit& unit,
                                    std::vector<ReleaseFolder::Stamp>& stamps) {
    // The files are opened relative to this descriptor, so they come from the same directory even
    // if its path is switched to another one meanwhile.
    const int folder = ::open((path + "/" + unit.Folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    stamps.push_back(DescriptorStamp(folder));
    std::vector<int> files;
    for (const std::string& name : UnitFiles(unit)) {
        // A failed open still adds -1 and a stamp, which keeps both lists at their fixed length.
        files.push_back(folder >= 0 ? ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC) : -1);
        stamps.push_back(DescriptorStamp(files.back()));
    }
    if (folder >= 0)
        ::close(folder);
    // The content file now belongs to this object, whose destructor closes it, also on the early
    // returns below. The other three are closed here once read.
    auto bytes = std::make_shared<const OpenedFile>(files[0]);
    const std::optional<std::string> fileSignature = ReadSmall(files[1]);
    const std::optional<std::string> releaseLine = ReadSmall(files[2]);
    const std::optional<std::string> releaseSignature = ReadSmall(files[3]);
    for (size_t i = 1; i < files.size(); ++i)
        if (files[i] >= 0)
            ::close(files[i]);
    if (files[0] < 0 || !fileSignature || !releaseLine || !releaseSignature)
        return std::nullopt;
    const std::optional<ReleaseHeaderDef> header = ReadReleaseHeader(*releaseLine);
    // The last four stamps are those of the files just opened, so the fourth from the end is the
    // content file: index 1 of 5 for the first unit, 6 of 10 for the second. The size thus comes
    // from the open file, not from a path that may have changed.
    ReleaseFile file{{},           stamps[stamps.size() - 4].Size, Trimmed(*fileSignature),
                     *releaseLine, Trimmed(*releaseSignature),     bytes};
    // The release line must name this unit's kind and the actual file size, so a release put in
    // the wrong folder or paired with another file is not offered.
    if (!header || header->Kind != unit.Kind || header->Size != file.Size || !IsSignatureHex(file.FileSignatureHex) ||
        !IsSignatureHex(file.ReleaseSignatureHex))
        return std::nullopt;
    file.Version = header->Version;
    return file;
}

std::string FileHead(const char* word, const ReleaseFile& file) {
    return std::string(word) + " " + std::to_string(file.Size) + " " + file.FileSignatureHex + "\n";
}

} // namespace

OpenedFile::~OpenedFile() {
    if (Descriptor >= 0)
        ::close(Descriptor);
}

size_t OpenedFile::Read(size_t offset, char* buffer, size_t length) const {
    for (;;) {
        const ssize_t got = ::pread(Descriptor, buffer, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // A read error and the end of the file both give 0; a read may also return fewer bytes
        // than asked.
        return got < 0 ? 0 : static_cast<size_t>(got);
    }
}

std::shared_ptr<const ReleaseOffer> ReleaseFolder::Current() {
    std::lock_guard<std::mutex> hold(Lock);
    std::vector<Stamp> now = FolderStamps(Path);
    // The stat calls run every time, but unchanged stamps spare opening and reading the files.
    if (Offer && now == Seen)
        return Offer;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        auto offer = std::make_shared<ReleaseOffer>();
        std::vector<Stamp> read;
        offer->Program = ReadUnit(Path, kUnits[0], read);
        offer->Cities = ReadUnit(Path, kUnits[1], read);
        // A new object replaces the old one instead of changing it, so replies still using the
        // earlier offer keep their files open.
        Offer = std::move(offer);
        Seen = std::move(read);
        const std::vector<Stamp> after = FolderStamps(Path);
        // Equal stamps show that the paths still lead to the files just read. If they differ on
        // all three attempts, the last reading is returned, and its stamps in Seen make the next
        // call read again unless the paths match them by then.
        if (after == Seen)
            break;
    }
    return Offer;
}

size_t VerdictReply::Size() const {
    return Head.size() + (File ? File->Size : 0) + Tail.size();
}

// Each call serves one piece only, so reads stop short at the joins and the caller continues from
// there. With a head of 10, a file of 100 and a tail of 20 bytes, offset 105 is file offset 95 and
// gives at most 5 bytes; offset 110 starts the tail, and 130 gives 0.
size_t VerdictReply::Read(size_t offset, char* buffer, size_t length) const {
    if (offset < Head.size()) {
        const size_t n = std::min(length, Head.size() - offset);
        std::memcpy(buffer, Head.data() + offset, n);
        return n;
    }
    offset -= Head.size();
    const size_t fileSize = File ? File->Size : 0;
    if (offset < fileSize) {
        const size_t n = std::min(length, fileSize - offset);
        return File->Bytes ? File->Bytes->Read(offset, buffer, n) : 0;
    }
    offset -= fileSize;
    if (offset >= Tail.size())
        return 0;
    const size_t n = std::min(length, Tail.size() - offset);
    std::memcpy(buffer, Tail.data() + offset, n);
    return n;
}

VerdictReply UpdateVerdict(const ReleaseOffer& offer, std::string_view clientVersion, std::string_view clientCities,
                           bool clientTakesPackages) {
    const auto trailer = [](const ReleaseFile& file) { return file.ReleaseLine + file.ReleaseSignatureHex + "\n"; };
    const auto withFile = [&](const char* word, const ReleaseFile& file) {
        // The reply points to the release inside the offer, so the offer must be kept for as long
        // as the reply is read.
        return VerdictReply{FileHead(word, file), &file, trailer(file)};
    };
    // A new program comes before new cities. A client that takes no packages gets the cities
    // first, and is told of the newer program only once it needs no cities.
    const bool newerProgram = offer.Program && CompareVersions(clientVersion, offer.Program->Version) < 0;
    if (newerProgram && clientTakesPackages)
        return withFile("FILE", *offer.Program);
    if (offer.Cities && LeadingNumber(offer.Cities->Version) > LeadingNumber(clientCities))
        return withFile("DATA", *offer.Cities);
    if (newerProgram)
        return VerdictReply{"NEWER\n", nullptr, trailer(*offer.Program)};
    return VerdictReply{"OK\n", nullptr, {}};
}

} // namespace vorda
