/*
 * Reads a release from disk into memory and decides what a client is sent. ReadReleaseFolder pairs
 * each file with its signature and leaves out what is missing or malformed; UpdateVerdict then
 * compares the client's numbers with that snapshot. Nothing is kept between calls.
 */
#include "update/ReleaseFolder.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Trimmed(std::string text) {
    const char* blanks = " \t\r\n";
    // For text of blanks only the search gives npos and this erases everything; the next line then
    // finds npos again, and npos + 1 is 0, a valid position in the empty string.
    text.erase(0, text.find_first_not_of(blanks));
    text.erase(text.find_last_not_of(blanks) + 1);
    return text;
}

bool IsSignatureHex(const std::string& text) {
    if (text.size() != 128)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

std::optional<ReleaseFile> SignedFile(const std::string& path) {
    std::optional<std::string> bytes = ReadFile(path);
    std::optional<std::string> signature = ReadFile(path + ".sig");
    if (!bytes || !signature)
        return std::nullopt;
    std::string hex = Trimmed(*signature);
    if (!IsSignatureHex(hex))
        return std::nullopt;
    return ReleaseFile{std::move(*bytes), std::move(hex)};
}

long long LeadingNumber(std::string_view text) {
    long long value = 0;
    // Reading stops at the first character that is no digit, so "90rc" gives 90. Without a leading
    // number, or when it overflows, value keeps its 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string FileVerdict(const char* word, const ReleaseFile& file) {
    // The size counts only the bytes after the LF, not this first line.
    return std::string(word) + " " + std::to_string(file.Bytes.size()) + " " + file.SignatureHex + "\n" + file.Bytes;
}

} // namespace

long long CitiesVersionOf(std::string_view cities) {
    if (cities.substr(0, 3) != "dt ")
        return 0;
    return LeadingNumber(cities.substr(3));
}

int CompareVersions(std::string_view a, std::string_view b) {
    // Runs until both texts are used up, the shorter one counting as 0 from there on: "1.90"
    // equals "1.90.0". Parts compare as numbers, so 9 in "1.9" is less than 90 in "1.90".
    while (!a.empty() || !b.empty()) {
        const size_t aDot = a.find('.');
        const size_t bDot = b.find('.');
        const long long aPart = LeadingNumber(a.substr(0, aDot));
        const long long bPart = LeadingNumber(b.substr(0, bDot));
        if (aPart != bPart)
            return aPart < bPart ? -1 : 1;
        a = aDot == std::string_view::npos ? std::string_view() : a.substr(aDot + 1);
        b = bDot == std::string_view::npos ? std::string_view() : b.substr(bDot + 1);
    }
    return 0;
}

ReleaseOffer ReadReleaseFolder(const std::string& folder) {
    ReleaseOffer offer;
    if (std::optional<std::string> version = ReadFile(folder + "/version")) {
        offer.Version = Trimmed(*version);
        // Read only when there is a version file, as a package without a version could not be
        // compared.
        offer.Package = SignedFile(folder + "/vorda.deb");
    }
    offer.Cities = SignedFile(folder + "/cities.dat");
    if (offer.Cities)
        offer.CitiesVersion = CitiesVersionOf(offer.Cities->Bytes);
    return offer;
}

std::string UpdateVerdict(const ReleaseOffer& offer, std::string_view clientVersion, std::string_view clientCities) {
    // The program goes first: a client behind in both gets the package now and the cities only
    // from a later request.
    if (offer.Package && !offer.Version.empty() && CompareVersions(clientVersion, offer.Version) < 0)
        return FileVerdict("FILE", *offer.Package);
    if (offer.Cities && offer.CitiesVersion > LeadingNumber(clientCities))
        return FileVerdict("DATA", *offer.Cities);
    return "OK\n";
}
