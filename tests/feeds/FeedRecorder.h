/*
 * Implements FeedPage by keeping what arrives in public fields: a new title or channel link
 * replaces the last one, while entries and errors pile up in call order.
 */
#pragma once

// A feed page that records what the reader gives it and accepts a fixed
// number of entries.

#include "feeds/FeedReader.h"

#include <string>
#include <vector>

namespace vorda {

struct RecordedEntry {
    std::u16string Title;
    std::string Link;
    std::u16string Description;
};

class FeedRecorder final : public FeedPage {
public:
    explicit FeedRecorder(int capacity = 1000)
        : Capacity(capacity) {}

    bool AddEntry(const std::u16string& title, const std::string& link, const std::u16string& description) override {
        // Counted before the capacity check, so refused entries count too: with room for 2 and
        // three calls, Offered is 3 and Entries holds 2.
        ++Offered;
        if (static_cast<int>(Entries.size()) >= Capacity) {
            return false;
        }
        Entries.push_back({title, link, description});
        return true;
    }
    void SetTitle(const std::u16string& text) override { Title = text; }
    void SetChannelLink(const std::string& link) override { ChannelLink = link; }
    void ShowFetchError(const std::string& text) override { Errors.push_back(text); }

    int Capacity;
    int Offered = 0;
    std::vector<RecordedEntry> Entries;
    std::u16string Title;
    std::string ChannelLink;
    std::vector<std::string> Errors;
};

} // namespace vorda
