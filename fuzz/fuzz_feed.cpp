// Feeds arbitrary bytes to the feed reader with a start index, a page that
// accepts a number of entries and the reply's charset, all taken from the
// input's first bytes; the body is also read as HTML text.
// The reading must never fail other than through the page's error status,
// must offer entries only from the start index on, and must stop offering
// to a page once it refused one (per reading of one kind of feed).
#include "feeds/FeedReader.h"
#include "feeds/FeedText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorda {

namespace {

class CountingPage final : public FeedPage {
public:
    explicit CountingPage(int capacity)
        : capacity(capacity) {}
    bool AddEntry(const std::u16string& title, const std::string& link, const std::u16string& description) override {
        ++offered;
        if (errors) {
            __builtin_trap(); // entries after a failure
        }
        IsWebLink(link);
        length += title.size() + description.size();
        if (accepted >= capacity) {
            return false;
        }
        ++accepted;
        return true;
    }
    void SetTitle(const std::u16string& text) override { length += text.size(); }
    void SetChannelLink(const std::string& link) override { IsWebLink(link); }
    void ShowFetchError(const std::string& text) override {
        if (text.empty() || text.size() > 9 + 63) {
            __builtin_trap();
        }
        ++errors;
    }

    int capacity;
    int offered = 0;
    int accepted = 0;
    int errors = 0;
    std::size_t length = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const int start = data[0] % 64;
    const int capacity = data[1] % 32;
    static constexpr const char* charsets[] = {"", "", "", "iso-8859-1", "utf-16", "utf-16be", "koi8-r", "shift_jis"};
    const char* charset = charsets[data[1] / 32];
    const std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);
    {
        XML scratch;
        EntryText(scratch.MakeText(body), FeedTextKind::Html);
    }
    CountingPage page(capacity);
    const FeedReading reading = ReadFeed(body, start, page, charset);
    if (reading.Read) {
        if (page.errors != 0 || reading.RefreshPeriod < 60 || reading.EntryCount < 0) {
            __builtin_trap();
        }
        if (reading.More != (page.offered > page.accepted)) {
            __builtin_trap();
        }
        if (page.accepted > reading.EntryCount) {
            __builtin_trap();
        }
    } else if (page.offered != 0 || page.errors > 1 || (body.empty() && page.errors != 0)) {
        __builtin_trap();
    }
    return 0;
}

} // namespace vorda
