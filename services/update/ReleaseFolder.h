#pragma once

// What the update service offers: the newest program and the newest city database, each
// published as one unit by tools/release/publish into the release folder:
//
//   program/   vorda.deb   vorda.deb.sig    release   release.sig
//   cities/    cities.dat  cities.dat.sig   release   release.sig
//
// "program" and "cities" are links to folders of their own that a publish fills
// completely and then puts in place with one rename, so a reader sees the old release
// or the new one, never a mix. "release" is the line naming the file (kind, version,
// size, SHA-256: online/ReleaseHeader.h); each .sig holds the release key's signature of
// its file as 128 hex digits (tools/release/sign). A unit with a file missing, or whose
// file does not have the size its release line names, is never offered.

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorda {

// A release file held open from when its folder was read, so it is sent as it was then.
class OpenedFile final {
public:
    explicit OpenedFile(int descriptor)
        : Descriptor(descriptor) {}
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    // Up to length bytes from offset into buffer; how many were read (0 at a failure).
    size_t Read(size_t offset, char* buffer, size_t length) const;

private:
    int Descriptor;
};

struct ReleaseFile {
    std::string Version;             // from the release line: "1.90", or the cities' "dt" number
    size_t Size = 0;                 // of the file
    std::string FileSignatureHex;    // of the file's bytes
    std::string ReleaseLine;         // the release line, with its line feed
    std::string ReleaseSignatureHex; // of the release line
    std::shared_ptr<const OpenedFile> Bytes;
};

struct ReleaseOffer {
    std::optional<ReleaseFile> Program; // vorda.deb
    std::optional<ReleaseFile> Cities;  // cities.dat
};

// The release folder, read again only when one of its files changed (inode, size or time).
// Safe to call from the service's threads at once.
class ReleaseFolder final {
public:
    explicit ReleaseFolder(std::string path)
        : Path(std::move(path)) {}

    std::shared_ptr<const ReleaseOffer> Current();

    // What a file in the folder looked like: device, inode, size, modification time.
    struct Stamp {
        unsigned long long Device = 0, Inode = 0, Size = 0;
        long long Seconds = 0, Nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    std::mutex Lock;
    const std::string Path;
    std::vector<Stamp> Seen;
    std::shared_ptr<const ReleaseOffer> Offer;
};

// The reply to a client of that version and city database: "FILE n sig\n", the package
// and its release line with the line's signature; the same with "DATA" for the cities;
// or "OK\n" alone. A client that takes no packages (it sent "pkg=0": a distribution's build)
// gets a newer city database first, else "NEWER\n" and the program's signed release line
// without the package.
struct VerdictReply {
    std::string Head;
    const ReleaseFile* File = nullptr; // sent after Head, when there is one
    std::string Tail;

    size_t Size() const;
    // Up to length bytes of the whole reply from offset; how many were copied (0 at a failure).
    size_t Read(size_t offset, char* buffer, size_t length) const;
};
VerdictReply UpdateVerdict(const ReleaseOffer& offer, std::string_view clientVersion, std::string_view clientCities,
                           bool clientTakesPackages = true);

} // namespace vorda
