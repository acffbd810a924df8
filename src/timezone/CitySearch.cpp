/*
 * Finds cities by typed text, whatever its case, accents or dashes. Index folds the names of
 * countries, cities, aliases and user cities into keys; Find folds the text the same way, ranks
 * each entry by how its keys match and returns the best ones. Find sees only what the last Index
 * stored, and its entries point into the tables, so Index must run before the first Find and again
 * once IndexedCurrentTables is false.
 */
#include "timezone/CitySearch.h"

#include "timezone/CityTables.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace vorda {

namespace {

// Base letters of U+00C0..U+024F and U+1E00..U+1EFF, '.' where a code point has
// none (made from the Unicode decompositions; ø, ł, đ, ı and the like by hand).
constexpr std::string_view kLatinBase = "aaaaaa.ceeeeiiiidnooooo.ouuuuy..aaaaaa.ceeeeiiiidnooooo.ouuuuy.y"
                                        "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii..jjkkkllllll."
                                        ".llnnnnnn.nnoooooo..rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs"
                                        "b.................f....i..l.....oo.............uu....zz........."
                                        ".............aaiioouuuuuuuuuu.aaaa..ggggkkoooo..j...gg..nnaa...."
                                        "aaaaeeeeiiiioooorrrruuuusstt..hh.d..zzaaeeooooooooyylntj...cc..."
                                        "....u.ee....rryy";
constexpr std::string_view kLatinExtendedBase = "aabbbbbbccddddddddddeeeeeeeeeeffgghhhhhhhhhhiiiikkkkkkllllllllmm"
                                                "mmmmnnnnnnnnoooooooopppprrrrrrrrssssssssssttttttttuuuuuuuuuuvvvv"
                                                "wwwwwwwwwwxxxxyyzzzzzzhtwy......aaaaaaaaaaaaaaaaaaaaaaaaeeeeeeee"
                                                "eeeeeeeeiiiioooooooooooooooooooooooouuuuuuuuuuuuuuyyyyyyyy......";

// What a code point becomes in a folded name: other letters, nothing (a
// combining mark), or nullopt when it stays as it is.
std::optional<std::string_view> FoldedLetters(char32_t c) {
    switch (c) {
    case U'\u00df': // ß
    case U'\u1e9e':
        return "ss";
    case U'\u00c6': // Æ æ
    case U'\u00e6':
        return "ae";
    case U'\u0152': // Œ œ
    case U'\u0153':
        return "oe";
    case U'\u00de': // Þ þ
    case U'\u00fe':
        return "th";
    case U'\u0132': // Ĳ ĳ
    case U'\u0133':
        return "ij";
    case U'\u2018': // ‘ ’ ʼ ʻ ` ´
    case U'\u2019':
    case U'\u02bc':
    case U'\u02bb':
    case U'`':
    case U'\u00b4':
        return "'";
    // Dashes turn into spaces, so "Port-au-Prince" folds to "port au prince" and each part starts
    // a word.
    case U'-':
    case U'\u2010':
    case U'\u2011':
    case U'\u2013':
    case U'\u2014':
    case U'\u00a0':
    case U'\t':
        return " ";
    default:
        break;
    }
    static constexpr std::string_view kAsciiLower = "abcdefghijklmnopqrstuvwxyz";
    if (c >= U'A' && c <= U'Z')
        return kAsciiLower.substr(c - U'A', 1);
    // An empty view, unlike nullopt, drops the mark: e followed by U+0301 folds to e, just as
    // U+00E9 does.
    if (c >= 0x300 && c <= 0x36f)
        return "";
    // U+00E9 is entry 0xe9 - 0xc0 = 41 of the first table, an e. U+00D7 is entry 23, a dot, and
    // stays as it is.
    for (const auto& [table, first] :
         {std::pair{kLatinBase, char32_t{0xc0}}, std::pair{kLatinExtendedBase, char32_t{0x1e00}}})
        if (c >= first && c < first + table.size() && table[c - first] != '.')
            return table.substr(c - first, 1);
    return std::nullopt;
}

// One past the last Unicode code point, so it matches no case and no table in FoldedLetters.
constexpr char32_t kNoCodePoint = 0x110000;

// The code point at text[at] and the number of bytes it takes; kNoCodePoint
// for a byte that starts no valid sequence (it is kept as it is).
char32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (length == 0 || at + length > text.size()) {
        // A length of 1 lets the caller step over the bad byte and go on with the next.
        length = 1;
        return kNoCodePoint;
    }
    // For the bytes C3 A9 the mask is 0x7f >> 2 = 0x1f, which leaves 3; the loop then makes 3 << 6
    // | 0x29 = 0xe9.
    char32_t c = length == 1 ? lead : lead & (0x7fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) {
            length = 1;
            return kNoCodePoint;
        }
        c = (c << 6) | (byte(at + i) & 0x3fu);
    }
    return c;
}

bool StartsWord(std::string_view key, std::size_t at) {
    if (at == 0)
        return true;
    const char before = key[at - 1];
    return before == ' ' || before == '(' || before == '\'' || before == '.' || before == '/' || before == ',';
}

// Best first: BestMatch and Rank pick the better of two with std::min, so the order matters.
enum class Match { Equal, Prefix, WordPrefix, Inside, None };

Match MatchOf(std::string_view key, std::string_view text) {
    const std::size_t first = key.find(text);
    if (first == std::string_view::npos)
        return Match::None;
    if (first == 0)
        return key.size() == text.size() ? Match::Equal : Match::Prefix;
    // The first place found may lie inside a word and a later one start a word: "or" in "fort
    // orange" is at 1 and at 5, which makes it a WordPrefix.
    for (std::size_t at = first; at != std::string_view::npos; at = key.find(text, at + 1))
        if (StartsWord(key, at))
            return Match::WordPrefix;
    return Match::Inside;
}

Match BestMatch(const std::vector<std::string>& keys, std::string_view text) {
    Match best = Match::None;
    for (const std::string& key : keys)
        best = std::min(best, MatchOf(key, text));
    return best;
}

// The place of a city among the hits by how it matched (lower is better); -1 for no match.
int Rank(Match name, Match alias, Match country) {
    // An equal alias (1) goes before a name that only begins with the text (2).
    switch (std::min(name, alias)) {
    case Match::Equal:
        return name == Match::Equal ? 0 : 1;
    case Match::Prefix:
        return name == Match::Prefix ? 2 : 3;
    case Match::WordPrefix:
        return name == Match::WordPrefix ? 4 : 5;
    default:
        break;
    }
    // A country whose name has a word beginning with the text brings in its cities, ahead of city
    // names that merely contain it (7).
    if (country != Match::None && country != Match::Inside)
        return 6;
    if (name == Match::Inside)
        return 7;
    return alias == Match::Inside ? 8 : -1;
}

} // namespace

std::string FoldForSearch(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    for (std::size_t at = 0, length = 0; at < utf8.size(); at += length) {
        const char32_t c = Decode(utf8, at, length);
        const std::string_view add = FoldedLetters(c).value_or(utf8.substr(at, length));
        // Spaces at the start and after another space are left out, so a key has single spaces
        // between words.
        for (const char l : add)
            if (l != ' ' || (!folded.empty() && folded.back() != ' '))
                folded += l;
    }
    if (!folded.empty() && folded.back() == ' ')
        folded.pop_back();
    return folded;
}

CitySearch::CitySearch(CityTables& cities)
    : Cities(cities) {}

void CitySearch::Index() {
    Entries.clear();
    CountryKeys.clear();
    IndexedLoad = Cities.LoadCount();
    for (int i = 0; i < Cities.CountryCount(); ++i)
        CountryKeys.push_back(FoldForSearch(Cities.Country(i).Name));
    // Looked up by the exact name, not the folded one. The views point into the names in the
    // tables, which stay unchanged during Index.
    std::unordered_map<std::string_view, std::size_t> byName;
    for (int i = 0; i < Cities.CityCount(); ++i) {
        CityDef& city = Cities.City(i);
        Entry e;
        e.City = &city;
        // A country index outside the table becomes -1, so Find needs no check beyond the sign
        // before it uses the index.
        e.Country = city.Country >= 0 && city.Country < Cities.CountryCount() ? city.Country : -1;
        e.Name = FoldForSearch(city.Name);
        byName[city.Name] = Entries.size(); // the last of a name, as a settings file finds it
        Entries.push_back(std::move(e));
    }
    for (int i = 0; i < Cities.AliasCount(); ++i) {
        const CityAlias& alias = Cities.Alias(i);
        if (const auto city = byName.find(alias.CityName); city != byName.end()) {
            std::string key = FoldForSearch(alias.OldName);
            std::vector<std::string>& keys = Entries[city->second].Aliases;
            if (key != Entries[city->second].Name && std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(std::move(key));
        }
    }
    // User cities come last, so at equal rank they follow the database cities.
    for (int i = 0; i < Cities.UserCityCount(); ++i) {
        Entry e;
        e.City = &Cities.UserCity(i);
        e.Name = FoldForSearch(e.City->Name);
        Entries.push_back(std::move(e));
    }
}

bool CitySearch::IndexedCurrentTables() const {
    return IndexedLoad == Cities.LoadCount();
}

std::vector<CityDef*> CitySearch::Find(std::string_view text, std::size_t limit) const {
    const std::string key = FoldForSearch(text);
    // A text of spaces or dashes alone folds to nothing, and an empty key would be found at the
    // start of every name.
    if (key.empty())
        return {};
    std::vector<Match> countries(CountryKeys.size());
    for (std::size_t i = 0; i < CountryKeys.size(); ++i)
        countries[i] = MatchOf(CountryKeys[i], key);
    std::vector<std::pair<int, std::size_t>> hits; // rank, entry
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        const Entry& e = Entries[i];
        const int rank = Rank(MatchOf(e.Name, key), BestMatch(e.Aliases, key),
                              e.Country >= 0 ? countries[static_cast<std::size_t>(e.Country)] : Match::None);
        if (rank >= 0)
            hits.emplace_back(rank, i);
    }
    const std::size_t kept = std::min(limit, hits.size());
    // Equal ranks are ordered by entry index, which is table order. Only the first kept hits are
    // sorted, and the cut to hits.size() keeps the middle iterator within the range.
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(kept), hits.end());
    std::vector<CityDef*> cities;
    cities.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        cities.push_back(Entries[hits[i].second].City);
    return cities;
}

} // namespace vorda
