#pragma once

// Reads a news feed document (RSS 2.0, RSS 1.0 / RDF or Atom) into what a
// feed window shows: the title, the channel link, the refresh period and the
// entries of one page, offered one by one until the window refuses one.

#include <cstdint>
#include <string>
#include <string_view>

namespace vorda {

// What the reader fills; the feed window, or a test's recorder.
class FeedPage {
public:
    virtual ~FeedPage() = default;
    // False when the page is full; the entry is then shown on the next page.
    virtual bool AddEntry(const std::u16string& title, const std::string& link, const std::u16string& description) = 0;
    virtual void SetTitle(const std::u16string& title) = 0;
    virtual void SetChannelLink(const std::string& link) = 0;
    // "Bad XML: ..." or "No feed found"; marks the fetch failed.
    virtual void ShowFetchError(const std::string& text) = 0;
};

// Refresh periods, in seconds.
namespace feed_period {
inline constexpr int32_t Default = 3600;
inline constexpr int32_t Hourly = 3600;
inline constexpr int32_t Daily = 86400;
inline constexpr int32_t Weekly = 604800;
inline constexpr int32_t Monthly = 2419200; // 28 days
inline constexpr int32_t Yearly = 31536000; // 365 days
inline constexpr int32_t Minimum = 60;
} // namespace feed_period

struct FeedReading {
    // A feed was found and read; the fields below hold only then.
    bool Read = false;
    int32_t RefreshPeriod = feed_period::Default;
    // The page refused an entry, so there is a next page.
    bool More = false;
    // Entries counted from the start of the document, skipped ones included.
    int32_t EntryCount = 0;
};

// Clears nothing itself: the window empties its page before. An empty body
// reads nothing and reports nothing. The body is read in the encoding its
// byte order mark, the charset of the reply (empty when it named none) or its
// XML declaration names, else as UTF-8.
FeedReading ReadFeed(std::string_view body, int32_t start, FeedPage& page, std::string_view charset = {});

// The period of a "syn:updatePeriod" word (any case), or 0 for another word.
int32_t PeriodOfWord(const char* word);

} // namespace vorda
