/*
 * Runs a FeedWindow against a ScriptedConnection that stands in for the network, with one Item and
 * a clock the tests move by hand. Item::Update, RefreshNow or ForceRefresh makes the window call
 * Open; the test then replies with Answer or emits a failure signal, and the window updates its
 * labels, its retry state and the item's RefreshPeriod before that call returns. Paging, font and
 * content changes read the kept body again, so several tests fill Window->Body and skip the fetch.
 * Make must run before Window or Server is used, as it replaces both.
 */
#include "feeds/FeedWindow.h"
#include "feeds/FeedConnection.h"
#include "feeds/FeedLinks.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "model/TextHelpers.h"
#include "platform/ClientSocket.h"
#include "platform/ModalDialog.h"
#include "platform/NetworkReturn.h"
#include "windows/WindowTestSupport.h"

#include <QDesktopServices>

#include <gtest/gtest.h>

#include <QFontDialog>
#include <QLabel>

#include <string>
#include <vector>

namespace vorda {

namespace {

// Records what the window asks of its connection; the test plays the server.
class ScriptedConnection final : public FeedConnection {
public:
    // Throws before recording, so Opened holds just the attempts that got through and refused ones
    // do not change its size.
    void Open(const std::string& address, const std::string& cookie) override {
        if (!Refuse.empty())
            throw SocketError(Refuse);
        Opened.push_back({address, cookie});
    }
    void Close() override {}
    // Moves the text out, so a reply is handed over once and Answer stores a new one for the next
    // fetch.
    std::string TakeReply() override { return std::move(Reply); }
    std::string RedirectTarget() const override { return Target; }

    // Emits the signals in the order of a successful exchange. Reply is stored before Progress and
    // Finished, so a slot of either finds the whole text, HTTP head included. The tests check the
    // window right after Answer returns, without running an event loop.
    void Answer(const std::string& text) {
        emit Connected();
        Reply = text;
        emit Progress(static_cast<qint64>(text.size()));
        emit Finished();
    }

    struct Request {
        std::string Address, Cookie;
    };
    std::vector<Request> Opened;
    std::string Refuse; // Open throws this message when set
    std::string Reply;
    std::string Target; // what the exchange made of a redirect's Location
};

std::string Items(int count, const std::string& description = "") {
    std::string items;
    for (int k = 1; k <= count; ++k) {
        const std::string n = std::to_string(k);
        items += "<item><title>n" + n + "</title><link>https://x.test/" + n + "</link><description>" + description +
                 "</description></item>";
    }
    return items;
}

std::string Rss(const std::string& items) {
    return "<rss version=\"2.0\"><channel><title>Feed title</title><link>https://x.test/</link>" + items +
           "</channel></rss>";
}

std::string Ok(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n" + body;
}

// Stands in for the browser: the web links handed to it.
class LinkRecorder final : public QObject {
    Q_OBJECT
public:
    LinkRecorder() {
        // The file and javascript schemes are registered as well, so a link that should not open
        // would be recorded and upset the count in the test instead of reaching the system.
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~LinkRecorder() override {
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    std::vector<QUrl> Opened;
public slots:
    // Qt calls this by the name given to setUrlHandler, so it must remain a slot named Open that
    // takes one QUrl.
    void Open(const QUrl& url) { Opened.push_back(url); }
};

class FeedWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }

    void SetUp() override {
        // The clock stands still from here unless a test adds to it. DateTime counts days, so 1.0
        // / 86400 is a second and 1.0 / 24 an hour.
        Time.UtcNow = DateTime(46000);
        Make(FeedWindow::LargeHeight);
    }
    void TearDown() override {
        // Drops the window while the item, list and settings it works with still exist; the
        // fixture's members are destroyed after TearDown.
        FeedItem.Window.reset();
        FlushDeletes();
    }

    void Make(int height) {
        // Ends the old window, so pointers taken from Window or Server before this are stale. The
        // new connection starts with an empty Opened and Refuse, and a test that wants refusals
        // must set them again.
        FeedItem.Window.reset();
        FlushDeletes();
        auto connection = std::make_unique<ScriptedConnection>();
        Server = connection.get();
        Window = new FeedWindow(Settings, height, std::move(connection));
        FeedItem.Window = ItemViewPtr(Window);
        Window->SetOwner(&FeedItem);
        FeedItem.Kind = ItemKind::FeedLarge;
        FeedItem.TitlesOnly = true;
        FeedItem.FeedAddress = "http://feeds.test/news.rss";
    }

    // A window in which exactly `count` one-line headlines fit.
    void MakeFitting(int count) {
        // The height of a headline depends on the fonts of the machine, so it is measured in a
        // tall window first. For a line of 17 pixels and a count of 6 the entry area is 6 * 20 +
        // 17 = 137: six lines with 3-pixel gaps and a spare line, 3 pixels short of a seventh
        // slot.
        Make(FeedWindow::XLargeHeight);
        Window->Body = Rss(Items(1));
        Window->ShowPage(0);
        const int line = Window->Entries.at(0).TitleLabel->height();
        Make(FeedWindow::FirstEntryTop + count * (line + 3) + line + FeedWindow::StatusHeight);
    }

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& entry : Window->Entries)
            titles.push_back(entry.TitleLabel->text().toStdString());
        return titles;
    }
    std::string FirstTitle() const { return Window->Entries.empty() ? "" : Titles().front(); }
    // Which of "|<", "<<", ">>" show.
    std::string Paging() const {
        // A hidden label appears as two dots, so |<<<>> means that all three show and ....>> that
        // just the last does. isVisibleTo asks whether the label would show if the window did, so
        // it also works for a window that was not shown.
        std::string shown;
        for (QLabel* label : {Window->FirstPageLabel, Window->PreviousPageLabel, Window->NextPageLabel})
            shown += label->isVisibleTo(Window) ? label->text().toStdString() : "..";
        return shown;
    }

    // Members are built from top to bottom: List is made from Settings and Time, and FeedItem from
    // List, so these must stay in this order.
    Prefs Settings;
    SharedTimeValues Time;
    ItemList List{Settings, Time};
    Item FeedItem{List};
    FeedWindow* Window = nullptr;
    ScriptedConnection* Server = nullptr;
};

// Twenty-five entries at six a page start at 0, 6, 12, 18 and 24, so page 4 holds n25 alone and
// hides >>. Previous on page 0 stays there.
TEST_F(FeedWindowTest, PagesThroughTwentyFiveItemsSixAtATime) {
    MakeFitting(6);
    Window->Body = Rss(Items(25));
    Window->ShowPage(0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"n1", "n2", "n3", "n4", "n5", "n6"}));
    EXPECT_EQ(Paging(), "....>>");
    enum Click { Next, Previous, First };
    const struct {
        Click Clicked;
        int Page;
        std::string First;
        std::size_t Shown;
        std::string Paging;
    } steps[] = {
        {Next, 1, "n7", 6, "|<<<>>"},     {Next, 2, "n13", 6, "|<<<>>"},     {Next, 3, "n19", 6, "|<<<>>"},
        {Next, 4, "n25", 1, "|<<<.."},    {Previous, 3, "n19", 6, "|<<<>>"}, {First, 0, "n1", 6, "....>>"},
        {Previous, 0, "n1", 6, "....>>"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.First);
        if (step.Clicked == Next)
            Window->ShowNextPage();
        else if (step.Clicked == Previous)
            Window->ShowPreviousPage();
        else
            Window->ShowFirstPage();
        EXPECT_EQ(Window->Pages.Page(), step.Page);
        EXPECT_EQ(FirstTitle(), step.First);
        EXPECT_EQ(Window->Entries.size(), step.Shown);
        EXPECT_EQ(Paging(), step.Paging);
    }
    // Clicking the control itself does the same.
    SendMouse(Window->NextPageLabel, QEvent::MouseButtonPress, Window->NextPageLabel->mapToGlobal(QPoint(3, 3)),
              Qt::LeftButton, Qt::LeftButton);
    SendMouse(Window->NextPageLabel, QEvent::MouseButtonRelease, Window->NextPageLabel->mapToGlobal(QPoint(3, 3)),
              Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(FirstTitle(), "n7");
}

// The reply's charset holds for every page read from its document.
TEST_F(FeedWindowTest, ReadsTheFeedInTheRepliesCharset) {
    // Two fit, so the third title is read later by ShowNextPage, after the reply has been dealt
    // with; the charset must have been kept beside the body.
    MakeFitting(2);
    std::string items;
    for (const char* n : {"1", "2", "3"})
        items += std::string("<item><title>Caf\xE9 ") + n + "</title></item>";
    // A default LastFetch with a 60-second period makes the feed due, so the Update below starts a
    // fetch.
    FeedItem.LastFetch = DateTime();
    FeedItem.RefreshPeriod = 60;
    FeedItem.Update();
    Server->Answer("HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml; charset=ISO-8859-1\r\n\r\n" + Rss(items));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Caf\u00E9 1", "Caf\u00E9 2"}));
    Window->ShowNextPage();
    EXPECT_EQ(FirstTitle(), "Caf\u00E9 3");

    // UTF-16 arrives whole, NUL bytes and all.
    const std::u16string wide = u"<rss><channel><item><title>\u00C9t\u00E9</title></item></channel></rss>";
    std::string body = "\xFF\xFE";
    for (char16_t unit : wide)
        body += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    // The next reply names no charset, so the ISO-8859-1 of the one before must not be carried
    // over; the byte order mark tells the encoding.
    Window->ForceRefresh();
    Server->Answer(Ok(body));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"\u00C9t\u00E9"}));
}

TEST_F(FeedWindowTest, NextStopsAtTheFiftiethPage) {
    MakeFitting(6);
    // 400 entries would fill 67 pages, but paging ends at index 49, which starts after 49 * 6 =
    // 294 entries and so shows n295. The >> label remains, since more entries follow, yet a
    // further click changes nothing.
    Window->Body = Rss(Items(400));
    Window->ShowPage(0);
    for (int k = 0; k < 49; ++k)
        Window->ShowNextPage();
    EXPECT_EQ(Window->Pages.Page(), 49);
    EXPECT_EQ(FirstTitle(), "n295");
    Window->ShowNextPage();
    EXPECT_EQ(Window->Pages.Page(), 49);
    EXPECT_EQ(FirstTitle(), "n295");
    EXPECT_EQ(Paging(), "|<<<>>");
}

// The fetched feed is shown from its first entry while the page index stays 3. The starts of the
// earlier pages are kept as well, so Previous goes to page 2, which skips 12 entries and shows
// n13.
TEST_F(FeedWindowTest, ARefreshOnPageThreeShowsTheFirstEntriesAndKeepsThePage) {
    MakeFitting(6);
    Window->Body = Rss(Items(25));
    Window->ShowPage(0);
    for (int k = 0; k < 3; ++k)
        Window->ShowNextPage();
    ASSERT_EQ(FirstTitle(), "n19");

    FeedItem.LastFetch = DateTime();
    FeedItem.RefreshPeriod = 60;
    FeedItem.Update();
    ASSERT_EQ(Server->Opened.size(), 1u);
    EXPECT_EQ(Server->Opened[0].Address, "http://feeds.test/news.rss");
    Server->Answer(Ok(Rss("<ttl>30</ttl>" + Items(25))));
    EXPECT_EQ(FirstTitle(), "n1");
    EXPECT_EQ(Window->Pages.Page(), 3);
    EXPECT_EQ(Paging(), "|<<<>>");
    EXPECT_EQ(FeedItem.RefreshPeriod, 1800);
    Window->ShowPreviousPage();
    EXPECT_EQ(FirstTitle(), "n13") << "page 2 still starts where it began";
}

TEST_F(FeedWindowTest, DescriptionsShowAsPlainTextWhenTitlesOnlyIsOff) {
    FeedItem.TitlesOnly = false;
    Window->Body =
        Rss("<item><title>bare</title><description></description></item>"
            "<item><title>rich</title><description><![CDATA[<p>It&#8217;s <b>here</b>\n\n   &amp; "
            "now</p>]]></description></item>"
            "<item><title>text</title><description>AT&amp;T says 2 &lt; 3 and 5 &gt; 4</description></item>");
    Window->ShowPage(0);
    ASSERT_EQ(Window->Entries.size(), 3u);
    ASSERT_NE(Window->Entries[2].DescriptionLabel, nullptr);
    EXPECT_EQ(Window->Entries[2].DescriptionLabel->text(), QStringLiteral("AT&T says 2 < 3 and 5 > 4"));
    EXPECT_EQ(Window->Entries[0].DescriptionLabel, nullptr) << "an empty description gets no label";
    ASSERT_NE(Window->Entries[1].DescriptionLabel, nullptr);
    EXPECT_EQ(Window->Entries[1].DescriptionLabel->text(), QStringLiteral(u"It\u2019s here & now"));
    EXPECT_EQ(Window->Entries[1].DescriptionLabel->y(),
              Window->Entries[1].TitleLabel->y() + Window->Entries[1].TitleLabel->height());
    EXPECT_EQ(Window->Entries[1].Description, u"It\u2019s here & now");

    // "Show content" off again re-reads the body: titles only.
    FeedItem.TitlesOnly = true;
    Window->ContentModeChanged();
    EXPECT_EQ(Window->Entries[1].DescriptionLabel, nullptr);
}

TEST_F(FeedWindowTest, AFirstEntryTallerThanTheWindowStillShowsAlone) {
    Make(FeedWindow::MediumHeight);
    std::string words;
    // Wraps to more lines than the window has room for. The entry must be shown all the same: a
    // page that took no entry would start the next page at the same place, and paging could not
    // get past it.
    for (int k = 0; k < 120; ++k)
        words += "word ";
    Window->Body = Rss("<item><title>" + words + "</title></item>" + Items(3));
    Window->ShowPage(0);
    ASSERT_EQ(Window->Entries.size(), 1u);
    EXPECT_GT(Window->Entries[0].TitleLabel->height(), FeedWindow::MediumHeight);
    EXPECT_EQ(Paging(), "....>>");
    Window->ShowNextPage();
    EXPECT_EQ(FirstTitle(), "n1");
}

TEST_F(FeedWindowTest, AChosenFontReReadsTheBody) {
    Window->Body = Rss(Items(3));
    Window->ShowPage(0);
    ModalDialogScript dialogs;
    // Runs in place of the user when ChooseFont opens its dialog. The cast holds only if that
    // dialog is a QFontDialog.
    dialogs.Push([](QDialog& d) {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSize(15);
        static_cast<QFontDialog&>(d).setCurrentFont(font);
        return int(QDialog::Accepted);
    });
    Window->ChooseFont();
    ASSERT_FALSE(Window->Entries.empty());
    const QFont shown = Window->Entries[0].TitleLabel->font();
    EXPECT_EQ(shown.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(shown.pointSize(), 15);
    // The font set in the dialog is neither bold nor underlined, so the window has to add both for
    // its headlines.
    EXPECT_TRUE(shown.bold() && shown.underline());
    EXPECT_EQ(Window->GetFont()->Name, "Liberation Serif");
    EXPECT_EQ(Window->GetFont()->Size, 15);

    dialogs.PushResult(QDialog::Rejected);
    Window->ChooseFont();
    EXPECT_EQ(Window->GetFont()->Size, 15);
}

TEST_F(FeedWindowTest, FailedAttemptsWaitTwoFourAndEightSeconds) {
    Server->Refuse = "Connection refused";
    std::vector<int32_t> periods;
    // A failure takes two calls. The first tries to connect, fails and leaves the period at 0, so
    // the next tick is due at once; the second opens nothing and sets the wait, which doubles from
    // 2 to 4 to 8.
    for (int tick = 0; tick < 6; ++tick) {
        Window->RefreshNow();
        periods.push_back(FeedItem.RefreshPeriod);
    }
    EXPECT_EQ(periods, (std::vector<int32_t>{0, 2, 0, 4, 0, 8}));
    EXPECT_EQ(Window->StatusStrip->text(), QStringLiteral("Open : Connection refused"));

    // The server is back: one reading resets the failures.
    Server->Refuse.clear();
    Window->RefreshNow();
    Server->Answer(Ok(Rss(Items(2))));
    EXPECT_EQ(Window->Retry.Failures, 0);
    EXPECT_EQ(FeedItem.RefreshPeriod, 3600);
    EXPECT_EQ(Window->StatusStrip->text(), QStringLiteral("Disconnecting..."));

    // Still connecting at the next due tick counts as a failure step.
    Window->RefreshNow();
    // The call above opened a connection that has had no answer. This one counts that as a failure
    // and sets the first wait of 2 without opening another, so the size of 2 is the answered fetch
    // and the pending one.
    Window->RefreshNow();
    EXPECT_EQ(FeedItem.RefreshPeriod, 2);
    EXPECT_EQ(Server->Opened.size(), 2u);
}

TEST_F(FeedWindowTest, AFailedRefreshKeepsTheLastFeedForPagingContentAndFont) {
    MakeFitting(6);
    Window->RefreshNow();
    Server->Answer(Ok(Rss(Items(25, "text"))));
    ASSERT_EQ(FirstTitle(), "n1");
    const QString fetched = Window->DateStrip->text();
    ASSERT_FALSE(fetched.isEmpty());
    // An hour passes, so a date strip that took the time of a failed fetch would differ from the
    // saved text.
    Time.UtcNow += 1.0 / 24;
    const struct {
        const char* Name;
        std::string Reply;
        const char* Status;
    } failures[] = {
        {"503", "HTTP/1.0 503 Service Unavailable\r\n\r\n<html>busy</html>", "503 Service Unavailable"},
        {"no feed", Ok("<html><body>Oops</body></html>"), "No feed found"},
        {"bad xml", Ok("<a b=1>"), "Bad XML: Bad tag value"},
        {"empty", Ok(""), "No feed found"},
    };
    const FontDef original = *Window->GetFont();
    for (const auto& f : failures) {
        SCOPED_TRACE(f.Name);
        // A round ends on page 2 with a larger font, so font and page are put back first;
        // otherwise fewer headlines might fit and page 1 would not start at n7.
        Window->SetFont(original);
        Window->ShowFirstPage();
        // With Failed still set, RefreshNow would take the back-off step and open nothing for
        // Answer to reply to.
        Window->Retry.Failed = false;
        Window->RefreshNow();
        Window->ShowNextPage();
        EXPECT_EQ(FirstTitle(), "n7") << "paging while the fetch runs reads the kept feed";
        Server->Answer(f.Reply);
        EXPECT_EQ(Window->StatusStrip->text(), QString::fromLatin1(f.Status));
        EXPECT_EQ(FirstTitle(), "n7");
        Window->ShowNextPage();
        EXPECT_EQ(FirstTitle(), "n13");
        // Turning content on shows descriptions although the last reply was a failure, so they
        // must come from the kept body, read again from the entry the page starts with.
        FeedItem.TitlesOnly = false;
        Window->ContentModeChanged();
        ASSERT_EQ(FirstTitle(), "n13");
        EXPECT_NE(Window->Entries[0].DescriptionLabel, nullptr);
        FeedItem.TitlesOnly = true;
        FontDef font = original;
        font.Size += 1;
        Window->SetFont(font);
        EXPECT_EQ(FirstTitle(), "n13");
        EXPECT_EQ(Window->TitleStrip->text(), QStringLiteral("Feed title"));
        EXPECT_EQ(Window->DateStrip->text(), fetched) << "the time of the feed shown";
    }
    // Only a reply that reads as a feed replaces it.
    Window->Retry.Failed = false;
    Window->RefreshNow();
    Server->Answer(Ok(Rss("<item><title>fresh</title></item>")));
    EXPECT_EQ(FirstTitle(), "fresh");
    EXPECT_NE(Window->DateStrip->text(), fetched);
}

TEST_F(FeedWindowTest, ANewAddressDropsTheOldFeedAndAReplyStillOnItsWay) {
    Window->RefreshNow();
    Server->Answer(Ok(Rss(Items(3))));
    ASSERT_EQ(FirstTitle(), "n1");
    Window->RedirectTarget = "http://feeds.test/moved.rss";
    FeedItem.SetFeedAddress("http://other.test/feed");
    FeedItem.Update();
    ASSERT_EQ(Server->Opened.size(), 2u);
    EXPECT_EQ(Server->Opened[1].Address, "http://other.test/feed") << "the old feed's redirect is dropped";
    EXPECT_TRUE(Window->Entries.empty());
    EXPECT_EQ(Window->TitleStrip->text(), QString());
    Server->Answer("HTTP/1.0 404 Not Found\r\n\r\n");
    EXPECT_TRUE(Window->Entries.empty()) << "nothing of the old feed comes back";

    // A reply for the old address that arrives after the change is not shown.
    Window->Retry.Failed = false;
    Window->RefreshNow();
    // The address changes between the request and its answer. The reply is dropped and the period
    // is 0, so the next Update asks the new address at once. That makes four requests: the first
    // feed, the other address twice and the third address.
    FeedItem.SetFeedAddress("http://third.test/feed");
    Server->Answer(Ok(Rss(Items(2))));
    EXPECT_TRUE(Window->Entries.empty());
    EXPECT_EQ(FeedItem.RefreshPeriod, 0);
    FeedItem.Update();
    ASSERT_EQ(Server->Opened.size(), 4u);
    EXPECT_EQ(Server->Opened[3].Address, "http://third.test/feed");
}

TEST_F(FeedWindowTest, AFailureStaysInViewUntilTheNextAttemptStarts) {
    const auto tick = [this] {
        Time.UtcNow += 1.0 / 86400;
        FeedItem.Update();
        return Window->StatusStrip->text().toStdString();
    };
    const std::string dash = " \u2014 next try in ";
    FeedItem.SetFeedAddress("http://feeds.test/news.rss");
    EXPECT_EQ(tick(), "Opening connection...");
    Server->Answer("HTTP/1.0 404 Not Found\r\n\r\n");
    // After the failure the first tick sets the 2-second wait, the second counts down and the
    // third tries again. The next failure waits 4 seconds, so three ticks later its text is still
    // in view.
    EXPECT_EQ(tick(), "404 Not Found") << "the back-off step";
    EXPECT_EQ(tick().rfind("404 Not Found" + dash, 0), 0u);
    EXPECT_EQ(tick(), "Opening connection...") << "the next attempt";
    emit Server->Refused(QStringLiteral("Certificate error: The certificate is self-signed, and untrusted"));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(tick().rfind("Certificate error: The certificate is self-signed, and untrusted", 0), 0u);
    while (Server->Opened.size() < 3)
        ASSERT_LT(tick().size(), 200u);
    emit Server->SocketFailed(QStringLiteral("Connection refused"));
    EXPECT_EQ(Window->StatusStrip->text(), QStringLiteral("Connection refused"));
    EXPECT_EQ(tick(), "Connection refused");
    EXPECT_EQ(tick().rfind("Connection refused" + dash, 0), 0u);
    // Under half a second to go: the attempt starts at the next tick, a second away, not "in Now".
    Window->ShowNextUpdate(DurationText(0.4 / 86400));
    EXPECT_EQ(Window->StatusStrip->text().toStdString(), "Connection refused" + dash + "1 Second");
    while (Server->Opened.size() < 4)
        ASSERT_LT(tick().size(), 200u);
    Server->Answer(Ok(Rss(Items(1))));
    EXPECT_EQ(tick().rfind("Next update: ", 0), 0u) << "a reading clears the failure";
}

TEST_F(FeedWindowTest, TheBackOffStopsAtTheFeedsOwnPeriodAndAnHour) {
    const struct {
        const char* Name;
        std::string Channel;
        // The upper limit of the wait in seconds: the period the feed asked for or 3600, whichever
        // is less.
        int32_t Longest;
    } feeds[] = {
        {"before any reading", "", 3600},
        {"ttl of ten minutes", "<ttl>10</ttl>", 600},
        {"daily feed", "<syn:updatePeriod>daily</syn:updatePeriod>", 3600},
    };
    for (const auto& f : feeds) {
        SCOPED_TRACE(f.Name);
        Make(FeedWindow::LargeHeight);
        if (!f.Channel.empty()) {
            Window->RefreshNow();
            Server->Answer(Ok(Rss(f.Channel + Items(1))));
        }
        Server->Refuse = "Connection refused";
        std::vector<int32_t> waits;
        for (int failure = 1; failure <= 16; ++failure) {
            Window->RefreshNow();
            Window->RefreshNow();
            waits.push_back(FeedItem.RefreshPeriod);
        }
        // The wait is 2 shifted left by k: 2, 4, 8 and so on. For the ten-minute feed k = 8 gives
        // 512 and k = 9 would give 1024, held at 600; with an hour the limit is reached at k = 11,
        // where 4096 becomes 3600.
        for (std::size_t k = 0; k < waits.size(); ++k)
            EXPECT_EQ(waits[k], std::min<int32_t>(int32_t{2} << k, f.Longest)) << "failure " << k + 1;
    }
}

TEST_F(FeedWindowTest, AStoredFeedAddressIsReadAsTyped) {
    FeedItem.FeedAddress = " feed://feeds.test/news.rss\n";
    Window->RefreshNow();
    ASSERT_EQ(Server->Opened.size(), 1u);
    EXPECT_EQ(Server->Opened[0].Address, "http://feeds.test/news.rss");
}

TEST_F(FeedWindowTest, AFeedInItsBackOffIsTriedAtTheNextTickWhenTheNetworkComesBack) {
    const auto tick = [this] {
        Time.UtcNow += 1.0 / 86400;
        FeedItem.Update();
    };
    FeedItem.SetFeedAddress("http://feeds.test/news.rss");
    Server->Refuse = "Network is unreachable";
    // Forty seconds take the retries through waits of 2, 4 and 8 seconds into one of 16 or more,
    // so without the Returned signal the next try would be some way off.
    for (int k = 0; k < 40; ++k)
        tick();
    ASSERT_GE(FeedItem.RefreshPeriod, 16) << "well into the back-off";
    EXPECT_TRUE(NetworkReturn::Shared().Watching()) << "a failure starts the watch";
    Server->Refuse.clear();
    emit NetworkReturn::Shared().Returned();
    tick();
    // Refused attempts are not recorded, so the forty ticks left Opened empty and this is its
    // first entry.
    ASSERT_EQ(Server->Opened.size(), 1u);
    Server->Answer(Ok(Rss(Items(1))));
    ASSERT_EQ(FirstTitle(), "n1");
    emit NetworkReturn::Shared().Returned();
    tick();
    EXPECT_EQ(Server->Opened.size(), 1u) << "a feed that reads well waits for its period";
}

TEST_F(FeedWindowTest, RepliesSetTheRedirectCookieAndFailureTexts) {
    Window->RefreshNow();
    Server->Target = "http://moved.test/feed";
    Server->Answer("HTTP/1.0 302 Found\r\nLocation: http://moved.test/feed\r\nSet-Cookie: id=7\r\n\r\n");
    EXPECT_EQ(Window->RedirectTarget, "http://moved.test/feed");
    EXPECT_EQ(FeedItem.RefreshPeriod, 0);
    Window->RefreshNow();
    ASSERT_EQ(Server->Opened.size(), 2u);
    EXPECT_EQ(Server->Opened[1].Address, "http://moved.test/feed");
    EXPECT_EQ(Server->Opened[1].Cookie, "") << "a cookie goes back only to the host that set it";
    EXPECT_EQ(FeedItem.FeedAddress, "http://feeds.test/news.rss") << "a redirect target is not saved";

    Server->Answer("HTTP/1.0 404 Not Found\r\n\r\n<html/>");
    EXPECT_EQ(Window->StatusStrip->text(), QStringLiteral("404 Not Found"));
    EXPECT_TRUE(Window->Retry.Failed);

    const struct {
        std::string Reply;
        const char* Status;
    } bodies[] = {
        {Ok("<a b=1>"), "Bad XML: Bad tag value"},
        {Ok("<html><body>Oops</body></html>"), "No feed found"},
    };
    for (const auto& b : bodies) {
        Window->Retry.Failed = false;
        Window->RefreshNow();
        Server->Answer(b.Reply);
        EXPECT_EQ(Window->StatusStrip->text(), QString::fromLatin1(b.Status));
        EXPECT_TRUE(Window->Entries.empty());
    }

    Window->Retry.Failed = false;
    Window->RefreshNow();
    // The lone carriage return ends up inside the cookie value, which is therefore refused, and
    // the id=7 from the redirect reply is kept along with its host.
    Server->Answer("HTTP/1.0 200 OK\r\nSet-Cookie: a=1\rInjected: x\r\n\r\n" + Rss(Items(1)));
    EXPECT_EQ(Window->Cookie.Value, "id=7") << "a value with a control byte is not sent back";
    EXPECT_EQ(Window->Cookie.Host, "feeds.test");
    Window->Retry.Failed = false;
    Window->RefreshNow();
    ASSERT_FALSE(Server->Opened.empty());
    EXPECT_EQ(Server->Opened.back().Address, "http://feeds.test/news.rss");
    EXPECT_EQ(Server->Opened.back().Cookie, "id=7") << "the host that set the cookie gets it back";
    emit Server->WriteFailed(QStringLiteral("Broken pipe"));
    EXPECT_EQ(Window->StatusStrip->text(), QStringLiteral("Write: Broken pipe"));
    emit Server->Refused(QStringLiteral("Certificate error: The certificate is self-signed, and untrusted"));
    EXPECT_EQ(Window->StatusStrip->text(),
              QStringLiteral("Certificate error: The certificate is self-signed, and untrusted"));
    EXPECT_TRUE(Window->Retry.Failed);
}

TEST_F(FeedWindowTest, ClicksOpenWebLinksOnly) {
    LinkRecorder browser;
    const std::vector<QUrl>& opened = browser.Opened;
    Window->Body = Rss("<item><title>web</title><link>https://x.test/a?b=1&amp;c=2</link></item>"
                       "<item><title>script</title><link>javascript:alert(1)</link></item>"
                       "<item><title>file</title><link>file:///etc/passwd</link></item>");
    Window->ShowPage(0);
    Window->show();
    // All three headlines get the same click, and the count of 1 below shows that the javascript:
    // and file: links reach no handler.
    for (const auto& entry : Window->Entries) {
        QLabel* label = entry.TitleLabel;
        SendMouse(label, QEvent::MouseButtonPress, label->mapToGlobal(QPoint(2, 2)), Qt::LeftButton, Qt::LeftButton);
        SendMouse(label, QEvent::MouseButtonRelease, label->mapToGlobal(QPoint(2, 2)), Qt::LeftButton, Qt::NoButton);
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://x.test/a?b=1&c=2"));
    EXPECT_EQ(Window->Entries[0].TitleLabel->cursor().shape(), Qt::PointingHandCursor);

    Window->OpenChannelLink();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].toString(), QStringLiteral("https://x.test/"));
    EXPECT_EQ(Window->TitleStrip->text(), QStringLiteral("Feed title"));
}

TEST_F(FeedWindowTest, RestingOnAHeadlineShowsItsDescriptionAsHint) {
    std::vector<QString> hints;
    int hidden = 0;
    QObject::connect(Window, &FeedWindow::HintRequested, Window,
                     [&hints](const QString& text, const QFont&) { hints.push_back(text); });
    QObject::connect(Window, &FeedWindow::HintDone, Window, [&hidden] { ++hidden; });
    Window->Body = Rss("<item><title>a</title><description>&lt;i&gt;first&lt;/i&gt; story</description></item>"
                       "<item><title>b</title></item>");
    Window->ShowPage(0);
    // Sent directly to the label, so the hint does not depend on where the mouse pointer is.
    // TitlesOnly is on in this fixture, so the description has no label of its own but is still
    // read and kept for the hint.
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(Window->Entries[0].TitleLabel, &enter);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], QStringLiteral("first story"));
    QCoreApplication::sendEvent(Window->Entries[0].TitleLabel, &leave);
    EXPECT_EQ(hidden, 1);
    QCoreApplication::sendEvent(Window->Entries[1].TitleLabel, &enter);
    EXPECT_EQ(hints.size(), 1u) << "no hint without a description";
}

TEST_F(FeedWindowTest, NothingFetchesWhileInternetAccessIsSwitchedOff) {
    Settings.DisableInternet = true;
    // Emits aboutToShow first, so the states read are those of a menu about to open, and returns
    // one digit for create, set and refresh in that order.
    const auto menuEnabled = [this] {
        emit Window->FeedMenu->aboutToShow();
        std::string enabled;
        for (const char* name : {"FeedCreate", "FeedSet", "FeedRefresh"})
            enabled += Window->findChild<QAction*>(QString::fromLatin1(name))->isEnabled() ? "1" : "0";
        return enabled;
    };
    FeedItem.SetFeedAddress("http://feeds.test/news.rss");
    for (int tick = 0; tick < 3; ++tick) {
        Time.UtcNow += 1.0 / 86400;
        FeedItem.Update();
    }
    // Neither a forced refresh nor the menu entry may override the setting.
    Window->ForceRefresh();
    Window->findChild<QAction*>(QStringLiteral("FeedRefresh"))->trigger();
    EXPECT_TRUE(Server->Opened.empty());
    EXPECT_EQ(Window->StatusStrip->text(), QStringLiteral("Internet access is switched off"));
    EXPECT_EQ(menuEnabled(), "000");

    Settings.DisableInternet = false;
    // The feed stayed due while access was off, so one more second is enough.
    Time.UtcNow += 1.0 / 86400;
    FeedItem.Update();
    EXPECT_EQ(Server->Opened.size(), 1u) << "the next tick fetches";
    EXPECT_EQ(menuEnabled(), "111");
}

TEST_F(FeedWindowTest, RefreshOnTheMenuFetchesAtOnce) {
    QAction* refresh = Window->findChild<QAction*>(QStringLiteral("FeedRefresh"));
    ASSERT_NE(refresh, nullptr);
    const QList<QAction*> entries = Window->FeedMenu->actions();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[entries.size() - 2], refresh) << "just before Delete";
    // With a failure pending, RefreshNow would first set a wait. The menu entry has to skip that
    // step and connect at once.
    Window->Retry.Failed = true;
    refresh->trigger();
    EXPECT_EQ(Server->Opened.size(), 1u);
    EXPECT_EQ(Window->StatusStrip->text(), QStringLiteral("Opening connection..."));
}

} // namespace

} // namespace vorda

#include "FeedWindowTest.moc"
