#pragma once

// The feed tile: the feed title on a strip at the top, the time of the last
// fetch with the paging controls below it, as many entries as fit, and a
// status line at the bottom. It fetches its item's address when the item says
// the refresh period has passed, keeps the last document that read as a feed
// for paging (a failed fetch leaves it), and reads it one page at a time.

#include "feeds/FeedConnection.h"
#include "feeds/FeedReader.h"
#include "feeds/FeedSchedule.h"
#include "net/HttpRequest.h"
#include "windows/ItemWindow.h"

#include <QFont>

#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace vorda {

class ItemWindowMaker;

class FeedWindow final : public ItemWindow, public FeedPage {
    Q_OBJECT
public:
    static constexpr int InsideWidth = 346;
    static constexpr int TitleHeight = 20;
    static constexpr int DateHeight = 14;
    static constexpr int StatusHeight = 11;
    static constexpr int FirstEntryTop = 40;
    static constexpr int MaxEntries = 50;
    // Inside heights of FeedMedium, FeedLarge and FeedXLarge.
    static constexpr int MediumHeight = RowOf(ItemKind::FeedMedium).ClientHeight;
    static constexpr int LargeHeight = RowOf(ItemKind::FeedLarge).ClientHeight;
    static constexpr int XLargeHeight = RowOf(ItemKind::FeedXLarge).ClientHeight;

    // contentHeight: the kind's inside height; notes go below it. Without a
    // connection the window fetches over the settings' connection settings.
    FeedWindow(Prefs& settings, int contentHeight, std::unique_ptr<FeedConnection> connection = nullptr);
    ~FeedWindow() override;

    // --- Item operations ---
    void SetColours(const ColourScheme& scheme) override;
    void SetStatusText(const std::string& text) override;
    void ChooseFont() override;
    std::optional<FontDef> GetFont() const override { return FeedFontDef; }
    void SetFont(const FontDef& font) override;
    void RefreshNow() override;
    void ContentModeChanged() override;
    void ShowNextUpdate(const std::string& remaining) override;

    // --- What the reader fills ---
    bool AddEntry(const std::u16string& title, const std::string& link, const std::u16string& description) override;
    void SetTitle(const std::u16string& title) override;
    void SetChannelLink(const std::string& link) override { ChannelLink = link; }
    void ShowFetchError(const std::string& text) override;

    // --- Operations of the window ---
    void Fetch(const std::string& address);
    // Reads the stored body from entry index start into an empty page.
    void ShowPage(int start);
    void ClearEntries();
    void ResetPages();
    void SetFetchTime(const QString& text);
    void ShowFirstPage();
    void ShowPreviousPage();
    void ShowNextPage();
    void OpenChannelLink();
    // "Refresh" on the feed menu: fetch now, whatever the back-off says.
    void ForceRefresh();
    // The system reports the network back: a feed that failed is tried again at the next tick.
    void NetworkReturned();
    // The item has a new address: the kept feed, its title and a pending redirect go.
    void ForgetFeed();

    struct Entry {
        std::u16string Title;
        std::u16string Description;
        std::string Link;
        QLabel* TitleLabel = nullptr;
        QLabel* DescriptionLabel = nullptr; // null in titles-only mode or without a description
    };

    // Controls and state that tests read.
    QLabel* TitleStrip;
    QLabel* DateStrip;
    QLabel* FirstPageLabel;    // "|<"
    QLabel* PreviousPageLabel; // "<<"
    QLabel* NextPageLabel;     // ">>"
    QLabel* StatusStrip;
    std::vector<Entry> Entries; // the current page, at most MaxEntries
    FeedPages Pages;
    FeedRetry Retry;
    std::string Body;        // the last document that read as a feed (empty before one)
    std::string BodyCharset; // the charset its reply named (empty when none)
    // Why the last attempt failed, shown until the next one starts.
    std::string FailureText;
    // The item's address that the kept feed, redirect and fetch belong to.
    std::string FeedOfState;
    std::string ChannelLink;
    std::string RedirectTarget;
    FeedCookie Cookie;
    std::string FetchedHost; // the host of the attempt under way
    QFont FeedFont;
    FontDef FeedFontDef;
    int ContentHeight;
    int NextTop = FirstEntryTop;
    bool Connected = false;

signals:
    // The headline's description beside the pointer, in the feed's font (titles-only mode).
    void HintRequested(const QString& text, const QFont& font);
    // The pointer left the headline, or the headlines went.
    void HintDone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnConnected();
    void OnFinished();
    QLabel* MakeEntryLabel(const QString& text, const QFont& font, bool link);
    const Entry* EntryOf(QObject* label) const;
    void ApplyFont(const QFont& font);

    std::unique_ptr<FeedConnection> Connection;
    std::u16string TitleText;
    QString FetchTimeText;
    QString StatusText;
    bool HintShown = false;
};

// Every kind of the feed category is built as a FeedWindow of its row's height
// by the item window maker from now on.
void RegisterFeedWindows(ItemWindowMaker& maker);

} // namespace vorda
