#pragma once

// What the update service offers: the newest release in one folder,
//
//   version           the newest program version, e.g. "1.90"
//   vorda.deb         its Debian package        vorda.deb.sig   its signature
//   cities.dat        the newest city database  cities.dat.sig  its signature
//
// Signatures are 128 hex digits as tools/release/sign writes them. A file
// without a signature is never offered.

#include <optional>
#include <string>
#include <string_view>

struct ReleaseFile {
    std::string Bytes;
    std::string SignatureHex;
};

struct ReleaseOffer {
    std::string Version;                // empty when the folder has no program
    std::optional<ReleaseFile> Package; // vorda.deb with its signature
    long long CitiesVersion = 0;        // the "dt" number of cities.dat, 0 when none
    std::optional<ReleaseFile> Cities;  // cities.dat with its signature
};

// Reads the folder as it is now (a release is published by replacing files).
ReleaseOffer ReadReleaseFolder(const std::string& folder);

// The "dt" number of a city database text, 0 when its first record is none.
long long CitiesVersionOf(std::string_view cities);

// -1, 0 or 1 as dotted version a is older than, equal to or newer than b
// ("1.89" < "1.90" < "1.100"); text that is no number counts as 0.
int CompareVersions(std::string_view a, std::string_view b);

// The whole reply body for a client of that version and city database:
// "FILE n sig\n" + package, "DATA n sig\n" + cities, or "OK\n".
std::string UpdateVerdict(const ReleaseOffer& offer, std::string_view clientVersion, std::string_view clientCities);
