/*
 * Parses the release line into its kind, version, size and hash, and compares dotted versions part
 * by part as numbers. The line reader splits at spaces and gives a result only when its fields
 * pass their checks, so callers get a whole header or none.
 */
#include "online/ReleaseHeader.h"

#include <charconv>
#include <vector>

namespace vorda {

namespace {

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        // Two spaces in a row give an empty word, so the word count no longer fits and the line is
        // refused.
        const size_t end = text.find(' ');
        words.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return words;
}

bool IsLowerHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

bool IsVersion(std::string_view text) {
    if (text.empty() || text.front() == '.' || text.back() == '.' || text.find("..") != std::string_view::npos)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.'))
            return false;
    return true;
}

} // namespace

std::optional<ReleaseHeaderDef> ReadReleaseHeader(std::string_view line) {
    if (line.empty() || line.back() != '\n')
        return std::nullopt;
    line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line);
    if (words.size() != 5 || words[0] != "RELEASE")
        return std::nullopt;
    ReleaseHeaderDef header;
    header.Kind = words[1];
    header.Version = words[2];
    header.Sha256Hex = words[4];
    if ((header.Kind != kProgramRelease && header.Kind != kCitiesRelease) || !IsVersion(header.Version))
        return std::nullopt;
    if (header.Kind == kCitiesRelease && header.Version.find('.') != std::string::npos)
        return std::nullopt;
    const std::string_view size = words[3];
    // from_chars takes no sign or blank here, and the end check refuses trailing characters such
    // as "12x".
    auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), header.Size);
    if (size.empty() || error != std::errc() || end != size.data() + size.size())
        return std::nullopt;
    if (header.Sha256Hex.size() != 64 || !IsLowerHex(header.Sha256Hex))
        return std::nullopt;
    return header;
}

long long LeadingNumber(std::string_view text) {
    long long value = 0;
    // Without leading digits value keeps its 0; digits followed by other text count up to that
    // text.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int CompareVersions(std::string_view a, std::string_view b) {
    // Runs until both texts are used up; a missing part counts as 0, so "1.9" equals "1.9.0". For
    // "1.89" and "1.100" the first parts tie, then 89 < 100 gives -1.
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

} // namespace vorda
