#include "feeds/FeedWindow.h"
#include "feeds/FeedConnection.h"
#include "feeds/FeedLinks.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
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
    void Open(const std::string& address, const std::string& cookie) override {
        if (!Refuse.empty())
            throw SocketError(Refuse);
        Opened.push_back({address, cookie});
    }
    void Close() override {}
    std::string TakeReply() override { return std::move(Reply); }
    std::string RedirectTarget() const override { return Target; }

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
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~LinkRecorder() override {
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    std::vector<QUrl> Opened;
public slots:
    void open(const QUrl& url) { Opened.push_back(url); }
};

class FeedWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }

    void SetUp() override {
        Time.UtcNow = DateTime(46000);
        Make(FeedWindow::LargeHeight);
    }
    void TearDown() override {
        item.Window.reset();
        FlushDeletes();
    }

    void Make(int height) {
        item.Window.reset();
        FlushDeletes();
        auto connection = std::make_unique<ScriptedConnection>();
        server = connection.get();
        window = new FeedWindow(Settings, height, std::move(connection));
        item.Window = ItemViewPtr(window);
        window->SetOwner(&item);
        item.Kind = ItemKind::FeedLarge;
        item.TitlesOnly = true;
        item.FeedAddress = "http://feeds.test/news.rss";
    }

    // A window in which exactly `count` one-line headlines fit.
    void MakeFitting(int count) {
        Make(FeedWindow::XLargeHeight);
        window->Body = Rss(Items(1));
        window->ShowPage(0);
        const int line = window->Entries.at(0).TitleLabel->height();
        Make(FeedWindow::FirstEntryTop + count * (line + 3) + line + FeedWindow::StatusHeight);
    }

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& entry : window->Entries)
            titles.push_back(entry.TitleLabel->text().toStdString());
        return titles;
    }
    std::string FirstTitle() const { return window->Entries.empty() ? "" : Titles().front(); }
    // Which of "|<", "<<", ">>" show.
    std::string Paging() const {
        std::string shown;
        for (QLabel* label : {window->FirstPageLabel, window->PreviousPageLabel, window->NextPageLabel})
            shown += label->isVisibleTo(window) ? label->text().toStdString() : "..";
        return shown;
    }

    Prefs Settings;
    SharedTimeValues Time;
    ItemList List{Settings, Time};
    Item item{List};
    FeedWindow* window = nullptr;
    ScriptedConnection* server = nullptr;
};

TEST_F(FeedWindowTest, PagesThroughTwentyFiveItemsSixAtATime) {
    MakeFitting(6);
    window->Body = Rss(Items(25));
    window->ShowPage(0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"n1", "n2", "n3", "n4", "n5", "n6"}));
    EXPECT_EQ(Paging(), "....>>");
    enum Click { Next, Previous, First };
    const struct {
        Click click;
        int page;
        std::string first;
        std::size_t shown;
        std::string paging;
    } steps[] = {
        {Next, 1, "n7", 6, "|<<<>>"},     {Next, 2, "n13", 6, "|<<<>>"},     {Next, 3, "n19", 6, "|<<<>>"},
        {Next, 4, "n25", 1, "|<<<.."},    {Previous, 3, "n19", 6, "|<<<>>"}, {First, 0, "n1", 6, "....>>"},
        {Previous, 0, "n1", 6, "....>>"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.first);
        if (step.click == Next)
            window->ShowNextPage();
        else if (step.click == Previous)
            window->ShowPreviousPage();
        else
            window->ShowFirstPage();
        EXPECT_EQ(window->Pages.Page, step.page);
        EXPECT_EQ(FirstTitle(), step.first);
        EXPECT_EQ(window->Entries.size(), step.shown);
        EXPECT_EQ(Paging(), step.paging);
    }
    // Clicking the control itself does the same.
    SendMouse(window->NextPageLabel, QEvent::MouseButtonPress, window->NextPageLabel->mapToGlobal(QPoint(3, 3)),
              Qt::LeftButton, Qt::LeftButton);
    SendMouse(window->NextPageLabel, QEvent::MouseButtonRelease, window->NextPageLabel->mapToGlobal(QPoint(3, 3)),
              Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(FirstTitle(), "n7");
}

// The reply's charset holds for every page read from its document.
TEST_F(FeedWindowTest, ReadsTheFeedInTheRepliesCharset) {
    MakeFitting(2);
    std::string items;
    for (const char* n : {"1", "2", "3"})
        items += std::string("<item><title>Caf\xE9 ") + n + "</title></item>";
    item.LastFetch = DateTime();
    item.RefreshPeriod = 60;
    item.Update();
    server->Answer("HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml; charset=ISO-8859-1\r\n\r\n" + Rss(items));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Caf\u00E9 1", "Caf\u00E9 2"}));
    window->ShowNextPage();
    EXPECT_EQ(FirstTitle(), "Caf\u00E9 3");

    // UTF-16 arrives whole, NUL bytes and all.
    const std::u16string wide = u"<rss><channel><item><title>\u00C9t\u00E9</title></item></channel></rss>";
    std::string body = "\xFF\xFE";
    for (char16_t unit : wide)
        body += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    window->ForceRefresh();
    server->Answer(Ok(body));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"\u00C9t\u00E9"}));
}

TEST_F(FeedWindowTest, NextStopsAtTheFiftiethPage) {
    MakeFitting(6);
    window->Body = Rss(Items(400));
    window->ShowPage(0);
    for (int k = 0; k < 49; ++k)
        window->ShowNextPage();
    EXPECT_EQ(window->Pages.Page, 49);
    EXPECT_EQ(FirstTitle(), "n295");
    window->ShowNextPage();
    EXPECT_EQ(window->Pages.Page, 49);
    EXPECT_EQ(FirstTitle(), "n295");
    EXPECT_EQ(Paging(), "|<<<>>");
}

TEST_F(FeedWindowTest, ARefreshOnPageThreeShowsTheFirstEntriesAndKeepsThePage) {
    MakeFitting(6);
    window->Body = Rss(Items(25));
    window->ShowPage(0);
    for (int k = 0; k < 3; ++k)
        window->ShowNextPage();
    ASSERT_EQ(FirstTitle(), "n19");

    item.LastFetch = DateTime();
    item.RefreshPeriod = 60;
    item.Update();
    ASSERT_EQ(server->Opened.size(), 1u);
    EXPECT_EQ(server->Opened[0].Address, "http://feeds.test/news.rss");
    server->Answer(Ok(Rss("<ttl>30</ttl>" + Items(25))));
    EXPECT_EQ(FirstTitle(), "n1");
    EXPECT_EQ(window->Pages.Page, 3);
    EXPECT_EQ(Paging(), "|<<<>>");
    EXPECT_EQ(item.RefreshPeriod, 1800);
    window->ShowPreviousPage();
    EXPECT_EQ(FirstTitle(), "n13") << "page 2 still starts where it began";
}

TEST_F(FeedWindowTest, DescriptionsShowAsPlainTextWhenTitlesOnlyIsOff) {
    item.TitlesOnly = false;
    window->Body =
        Rss("<item><title>bare</title><description></description></item>"
            "<item><title>rich</title><description><![CDATA[<p>It&#8217;s <b>here</b>\n\n   &amp; "
            "now</p>]]></description></item>"
            "<item><title>text</title><description>AT&amp;T says 2 &lt; 3 and 5 &gt; 4</description></item>");
    window->ShowPage(0);
    ASSERT_EQ(window->Entries.size(), 3u);
    ASSERT_NE(window->Entries[2].DescriptionLabel, nullptr);
    EXPECT_EQ(window->Entries[2].DescriptionLabel->text(), QStringLiteral("AT&T says 2 < 3 and 5 > 4"));
    EXPECT_EQ(window->Entries[0].DescriptionLabel, nullptr) << "an empty description gets no label";
    ASSERT_NE(window->Entries[1].DescriptionLabel, nullptr);
    EXPECT_EQ(window->Entries[1].DescriptionLabel->text(), QStringLiteral(u"It\u2019s here & now"));
    EXPECT_EQ(window->Entries[1].DescriptionLabel->y(),
              window->Entries[1].TitleLabel->y() + window->Entries[1].TitleLabel->height());
    EXPECT_EQ(window->Entries[1].Description, u"It\u2019s here & now");

    // "Show content" off again re-reads the body: titles only.
    item.TitlesOnly = true;
    window->ContentModeChanged();
    EXPECT_EQ(window->Entries[1].DescriptionLabel, nullptr);
}

TEST_F(FeedWindowTest, AFirstEntryTallerThanTheWindowStillShowsAlone) {
    Make(FeedWindow::MediumHeight);
    std::string words;
    for (int k = 0; k < 120; ++k)
        words += "word ";
    window->Body = Rss("<item><title>" + words + "</title></item>" + Items(3));
    window->ShowPage(0);
    ASSERT_EQ(window->Entries.size(), 1u);
    EXPECT_GT(window->Entries[0].TitleLabel->height(), FeedWindow::MediumHeight);
    EXPECT_EQ(Paging(), "....>>");
    window->ShowNextPage();
    EXPECT_EQ(FirstTitle(), "n1");
}

TEST_F(FeedWindowTest, AChosenFontReReadsTheBody) {
    window->Body = Rss(Items(3));
    window->ShowPage(0);
    ModalDialogScript dialogs;
    dialogs.Push([](QDialog& d) {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSize(15);
        static_cast<QFontDialog&>(d).setCurrentFont(font);
        return int(QDialog::Accepted);
    });
    window->ChooseFont();
    ASSERT_FALSE(window->Entries.empty());
    const QFont shown = window->Entries[0].TitleLabel->font();
    EXPECT_EQ(shown.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(shown.pointSize(), 15);
    EXPECT_TRUE(shown.bold() && shown.underline());
    EXPECT_EQ(window->GetFont()->Name, "Liberation Serif");
    EXPECT_EQ(window->GetFont()->Size, 15);

    dialogs.PushResult(QDialog::Rejected);
    window->ChooseFont();
    EXPECT_EQ(window->GetFont()->Size, 15);
}

TEST_F(FeedWindowTest, FailedAttemptsWaitTwoFourAndEightSeconds) {
    server->Refuse = "Connection refused";
    std::vector<int32_t> periods;
    for (int tick = 0; tick < 6; ++tick) {
        window->RefreshNow();
        periods.push_back(item.RefreshPeriod);
    }
    EXPECT_EQ(periods, (std::vector<int32_t>{0, 2, 0, 4, 0, 8}));
    EXPECT_EQ(window->StatusStrip->text(), QStringLiteral("Open : Connection refused"));

    // The server is back: one reading resets the failures.
    server->Refuse.clear();
    window->RefreshNow();
    server->Answer(Ok(Rss(Items(2))));
    EXPECT_EQ(window->Retry.Failures, 0);
    EXPECT_EQ(item.RefreshPeriod, 3600);
    EXPECT_EQ(window->StatusStrip->text(), QStringLiteral("Disconnecting..."));

    // Still connecting at the next due tick counts as a failure step.
    window->RefreshNow();
    window->RefreshNow();
    EXPECT_EQ(item.RefreshPeriod, 2);
    EXPECT_EQ(server->Opened.size(), 2u);
}

TEST_F(FeedWindowTest, AFailedRefreshKeepsTheLastFeedForPagingContentAndFont) {
    MakeFitting(6);
    window->RefreshNow();
    server->Answer(Ok(Rss(Items(25, "text"))));
    ASSERT_EQ(FirstTitle(), "n1");
    const QString fetched = window->DateStrip->text();
    ASSERT_FALSE(fetched.isEmpty());
    Time.UtcNow += 1.0 / 24;
    const struct {
        const char* name;
        std::string reply;
        const char* status;
    } failures[] = {
        {"503", "HTTP/1.0 503 Service Unavailable\r\n\r\n<html>busy</html>", "503 Service Unavailable"},
        {"no feed", Ok("<html><body>Oops</body></html>"), "No feed found"},
        {"bad xml", Ok("<a b=1>"), "Bad XML: Bad tag value"},
        {"empty", Ok(""), "No feed found"},
    };
    const FontDef original = *window->GetFont();
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        window->SetFont(original);
        window->ShowFirstPage();
        window->Retry.Failed = false;
        window->RefreshNow();
        window->ShowNextPage();
        EXPECT_EQ(FirstTitle(), "n7") << "paging while the fetch runs reads the kept feed";
        server->Answer(f.reply);
        EXPECT_EQ(window->StatusStrip->text(), QString::fromLatin1(f.status));
        EXPECT_EQ(FirstTitle(), "n7");
        window->ShowNextPage();
        EXPECT_EQ(FirstTitle(), "n13");
        item.TitlesOnly = false;
        window->ContentModeChanged();
        ASSERT_EQ(FirstTitle(), "n13");
        EXPECT_NE(window->Entries[0].DescriptionLabel, nullptr);
        item.TitlesOnly = true;
        FontDef font = original;
        font.Size += 1;
        window->SetFont(font);
        EXPECT_EQ(FirstTitle(), "n13");
        EXPECT_EQ(window->TitleStrip->text(), QStringLiteral("Feed title"));
        EXPECT_EQ(window->DateStrip->text(), fetched) << "the time of the feed shown";
    }
    // Only a reply that reads as a feed replaces it.
    window->Retry.Failed = false;
    window->RefreshNow();
    server->Answer(Ok(Rss("<item><title>fresh</title></item>")));
    EXPECT_EQ(FirstTitle(), "fresh");
    EXPECT_NE(window->DateStrip->text(), fetched);
}

TEST_F(FeedWindowTest, ANewAddressDropsTheOldFeedAndAReplyStillOnItsWay) {
    window->RefreshNow();
    server->Answer(Ok(Rss(Items(3))));
    ASSERT_EQ(FirstTitle(), "n1");
    window->RedirectTarget = "http://feeds.test/moved.rss";
    item.SetFeedAddress("http://other.test/feed");
    item.Update();
    ASSERT_EQ(server->Opened.size(), 2u);
    EXPECT_EQ(server->Opened[1].Address, "http://other.test/feed") << "the old feed's redirect is dropped";
    EXPECT_TRUE(window->Entries.empty());
    EXPECT_EQ(window->TitleStrip->text(), QString());
    server->Answer("HTTP/1.0 404 Not Found\r\n\r\n");
    EXPECT_TRUE(window->Entries.empty()) << "nothing of the old feed comes back";

    // A reply for the old address that arrives after the change is not shown.
    window->Retry.Failed = false;
    window->RefreshNow();
    item.SetFeedAddress("http://third.test/feed");
    server->Answer(Ok(Rss(Items(2))));
    EXPECT_TRUE(window->Entries.empty());
    EXPECT_EQ(item.RefreshPeriod, 0);
    item.Update();
    ASSERT_EQ(server->Opened.size(), 4u);
    EXPECT_EQ(server->Opened[3].Address, "http://third.test/feed");
}

TEST_F(FeedWindowTest, AFailureStaysInViewUntilTheNextAttemptStarts) {
    const auto tick = [this] {
        Time.UtcNow += 1.0 / 86400;
        item.Update();
        return window->StatusStrip->text().toStdString();
    };
    const std::string dash = " \u2014 next try in ";
    item.SetFeedAddress("http://feeds.test/news.rss");
    EXPECT_EQ(tick(), "Opening connection...");
    server->Answer("HTTP/1.0 404 Not Found\r\n\r\n");
    EXPECT_EQ(tick(), "404 Not Found") << "the back-off step";
    EXPECT_EQ(tick().rfind("404 Not Found" + dash, 0), 0u);
    EXPECT_EQ(tick(), "Opening connection...") << "the next attempt";
    emit server->Refused(QStringLiteral("Certificate error: The certificate is self-signed, and untrusted"));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(tick().rfind("Certificate error: The certificate is self-signed, and untrusted", 0), 0u);
    while (server->Opened.size() < 3)
        ASSERT_LT(tick().size(), 200u);
    emit server->SocketFailed(QStringLiteral("Connection refused"));
    EXPECT_EQ(window->StatusStrip->text(), QStringLiteral("Connection refused"));
    EXPECT_EQ(tick(), "Connection refused");
    EXPECT_EQ(tick().rfind("Connection refused" + dash, 0), 0u);
    while (server->Opened.size() < 4)
        ASSERT_LT(tick().size(), 200u);
    server->Answer(Ok(Rss(Items(1))));
    EXPECT_EQ(tick().rfind("Next update: ", 0), 0u) << "a reading clears the failure";
}

TEST_F(FeedWindowTest, TheBackOffStopsAtTheFeedsOwnPeriodAndAnHour) {
    const struct {
        const char* name;
        std::string channel;
        int32_t longest;
    } feeds[] = {
        {"before any reading", "", 3600},
        {"ttl of ten minutes", "<ttl>10</ttl>", 600},
        {"daily feed", "<syn:updatePeriod>daily</syn:updatePeriod>", 3600},
    };
    for (const auto& f : feeds) {
        SCOPED_TRACE(f.name);
        Make(FeedWindow::LargeHeight);
        if (!f.channel.empty()) {
            window->RefreshNow();
            server->Answer(Ok(Rss(f.channel + Items(1))));
        }
        server->Refuse = "Connection refused";
        std::vector<int32_t> waits;
        for (int failure = 1; failure <= 16; ++failure) {
            window->RefreshNow();
            window->RefreshNow();
            waits.push_back(item.RefreshPeriod);
        }
        for (std::size_t k = 0; k < waits.size(); ++k)
            EXPECT_EQ(waits[k], std::min<int32_t>(int32_t{2} << k, f.longest)) << "failure " << k + 1;
    }
}

TEST_F(FeedWindowTest, AStoredFeedAddressIsReadAsTyped) {
    item.FeedAddress = " feed://feeds.test/news.rss\n";
    window->RefreshNow();
    ASSERT_EQ(server->Opened.size(), 1u);
    EXPECT_EQ(server->Opened[0].Address, "http://feeds.test/news.rss");
}

TEST_F(FeedWindowTest, AFeedInItsBackOffIsTriedAtTheNextTickWhenTheNetworkComesBack) {
    const auto tick = [this] {
        Time.UtcNow += 1.0 / 86400;
        item.Update();
    };
    item.SetFeedAddress("http://feeds.test/news.rss");
    server->Refuse = "Network is unreachable";
    for (int k = 0; k < 40; ++k)
        tick();
    ASSERT_GE(item.RefreshPeriod, 16) << "well into the back-off";
    EXPECT_TRUE(NetworkReturn::Shared().Watching()) << "a failure starts the watch";
    server->Refuse.clear();
    emit NetworkReturn::Shared().Returned();
    tick();
    ASSERT_EQ(server->Opened.size(), 1u);
    server->Answer(Ok(Rss(Items(1))));
    ASSERT_EQ(FirstTitle(), "n1");
    emit NetworkReturn::Shared().Returned();
    tick();
    EXPECT_EQ(server->Opened.size(), 1u) << "a feed that reads well waits for its period";
}

TEST_F(FeedWindowTest, RepliesSetTheRedirectCookieAndFailureTexts) {
    window->RefreshNow();
    server->Target = "http://moved.test/feed";
    server->Answer("HTTP/1.0 302 Found\r\nLocation: http://moved.test/feed\r\nSet-Cookie: id=7\r\n\r\n");
    EXPECT_EQ(window->RedirectTarget, "http://moved.test/feed");
    EXPECT_EQ(item.RefreshPeriod, 0);
    window->RefreshNow();
    ASSERT_EQ(server->Opened.size(), 2u);
    EXPECT_EQ(server->Opened[1].Address, "http://moved.test/feed");
    EXPECT_EQ(server->Opened[1].Cookie, "") << "a cookie goes back only to the host that set it";
    EXPECT_EQ(item.FeedAddress, "http://feeds.test/news.rss") << "a redirect target is not saved";

    server->Answer("HTTP/1.0 404 Not Found\r\n\r\n<html/>");
    EXPECT_EQ(window->StatusStrip->text(), QStringLiteral("404 Not Found"));
    EXPECT_TRUE(window->Retry.Failed);

    const struct {
        std::string reply;
        const char* status;
    } bodies[] = {
        {Ok("<a b=1>"), "Bad XML: Bad tag value"},
        {Ok("<html><body>Oops</body></html>"), "No feed found"},
    };
    for (const auto& b : bodies) {
        window->Retry.Failed = false;
        window->RefreshNow();
        server->Answer(b.reply);
        EXPECT_EQ(window->StatusStrip->text(), QString::fromLatin1(b.status));
        EXPECT_TRUE(window->Entries.empty());
    }

    window->Retry.Failed = false;
    window->RefreshNow();
    server->Answer("HTTP/1.0 200 OK\r\nSet-Cookie: a=1\rInjected: x\r\n\r\n" + Rss(Items(1)));
    EXPECT_EQ(window->Cookie.Value, "id=7") << "a value with a control byte is not sent back";
    EXPECT_EQ(window->Cookie.Host, "feeds.test");
    window->Retry.Failed = false;
    window->RefreshNow();
    ASSERT_FALSE(server->Opened.empty());
    EXPECT_EQ(server->Opened.back().Address, "http://feeds.test/news.rss");
    EXPECT_EQ(server->Opened.back().Cookie, "id=7") << "the host that set the cookie gets it back";
    emit server->WriteFailed(QStringLiteral("Broken pipe"));
    EXPECT_EQ(window->StatusStrip->text(), QStringLiteral("Write: Broken pipe"));
    emit server->Refused(QStringLiteral("Certificate error: The certificate is self-signed, and untrusted"));
    EXPECT_EQ(window->StatusStrip->text(),
              QStringLiteral("Certificate error: The certificate is self-signed, and untrusted"));
    EXPECT_TRUE(window->Retry.Failed);
}

TEST_F(FeedWindowTest, ClicksOpenWebLinksOnly) {
    LinkRecorder browser;
    const std::vector<QUrl>& opened = browser.Opened;
    window->Body = Rss("<item><title>web</title><link>https://x.test/a?b=1&amp;c=2</link></item>"
                       "<item><title>script</title><link>javascript:alert(1)</link></item>"
                       "<item><title>file</title><link>file:///etc/passwd</link></item>");
    window->ShowPage(0);
    window->show();
    for (const auto& entry : window->Entries) {
        QLabel* label = entry.TitleLabel;
        SendMouse(label, QEvent::MouseButtonPress, label->mapToGlobal(QPoint(2, 2)), Qt::LeftButton, Qt::LeftButton);
        SendMouse(label, QEvent::MouseButtonRelease, label->mapToGlobal(QPoint(2, 2)), Qt::LeftButton, Qt::NoButton);
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://x.test/a?b=1&c=2"));
    EXPECT_EQ(window->Entries[0].TitleLabel->cursor().shape(), Qt::PointingHandCursor);

    window->OpenChannelLink();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].toString(), QStringLiteral("https://x.test/"));
    EXPECT_EQ(window->TitleStrip->text(), QStringLiteral("Feed title"));
}

TEST_F(FeedWindowTest, RestingOnAHeadlineShowsItsDescriptionAsHint) {
    std::vector<QString> hints;
    int hidden = 0;
    QObject::connect(window, &FeedWindow::HintRequested, window,
                     [&hints](const QString& text, const QFont&) { hints.push_back(text); });
    QObject::connect(window, &FeedWindow::HintDone, window, [&hidden] { ++hidden; });
    window->Body = Rss("<item><title>a</title><description>&lt;i&gt;first&lt;/i&gt; story</description></item>"
                       "<item><title>b</title></item>");
    window->ShowPage(0);
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window->Entries[0].TitleLabel, &enter);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], QStringLiteral("first story"));
    QCoreApplication::sendEvent(window->Entries[0].TitleLabel, &leave);
    EXPECT_EQ(hidden, 1);
    QCoreApplication::sendEvent(window->Entries[1].TitleLabel, &enter);
    EXPECT_EQ(hints.size(), 1u) << "no hint without a description";
}

TEST_F(FeedWindowTest, NothingFetchesWhileInternetAccessIsSwitchedOff) {
    Settings.DisableInternet = true;
    const auto menuEnabled = [this] {
        emit window->FeedMenu->aboutToShow();
        std::string enabled;
        for (const char* name : {"FeedCreate", "FeedSet", "FeedRefresh"})
            enabled += window->findChild<QAction*>(QString::fromLatin1(name))->isEnabled() ? "1" : "0";
        return enabled;
    };
    item.SetFeedAddress("http://feeds.test/news.rss");
    for (int tick = 0; tick < 3; ++tick) {
        Time.UtcNow += 1.0 / 86400;
        item.Update();
    }
    window->ForceRefresh();
    window->findChild<QAction*>(QStringLiteral("FeedRefresh"))->trigger();
    EXPECT_TRUE(server->Opened.empty());
    EXPECT_EQ(window->StatusStrip->text(), QStringLiteral("Internet access is switched off"));
    EXPECT_EQ(menuEnabled(), "000");

    Settings.DisableInternet = false;
    Time.UtcNow += 1.0 / 86400;
    item.Update();
    EXPECT_EQ(server->Opened.size(), 1u) << "the next tick fetches";
    EXPECT_EQ(menuEnabled(), "111");
}

TEST_F(FeedWindowTest, RefreshOnTheMenuFetchesAtOnce) {
    QAction* refresh = window->findChild<QAction*>(QStringLiteral("FeedRefresh"));
    ASSERT_NE(refresh, nullptr);
    const QList<QAction*> entries = window->FeedMenu->actions();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[entries.size() - 2], refresh) << "just before Delete";
    window->Retry.Failed = true;
    refresh->trigger();
    EXPECT_EQ(server->Opened.size(), 1u);
    EXPECT_EQ(window->StatusStrip->text(), QStringLiteral("Opening connection..."));
}

} // namespace

} // namespace vorda

#include "FeedWindowTest.moc"
