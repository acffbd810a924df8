#pragma once

// A feed page that records what the reader gives it and accepts a fixed
// number of entries.

#include "feeds/FeedReader.h"

#include <string>
#include <vector>

struct RecordedEntry {
    std::u16string title;
    std::string link;
    std::u16string description;
};

class FeedRecorder final : public FeedPage {
public:
    explicit FeedRecorder(int capacity = 1000)
        : capacity(capacity) {}

    bool AddEntry(const std::u16string& title, const std::string& link, const std::u16string& description) override {
        ++offered;
        if (static_cast<int>(entries.size()) >= capacity) {
            return false;
        }
        entries.push_back({title, link, description});
        return true;
    }
    void SetTitle(const std::u16string& text) override { title = text; }
    void SetChannelLink(const std::string& link) override { channelLink = link; }
    void ShowFetchError(const std::string& text) override { errors.push_back(text); }

    int capacity;
    int offered = 0;
    std::vector<RecordedEntry> entries;
    std::u16string title;
    std::string channelLink;
    std::vector<std::string> errors;
};
