// The feed tile over the program's real connection against loopback servers:
// an https feed from a server whose certificate the test's own authority
// signed, a plain address answered with 301 to https, and a certificate that
// fails verification.

#include "feeds/FeedConnection.h"
#include "feeds/FeedWindow.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "support/EventLoopWait.h"
#include "support/LoopbackHttpServer.h"
#include "support/QtTestApp.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace vorda {

namespace {

using Server = LoopbackHttpServer;

// The response has no Content-Length, so under HTTP/1.0 its body ends when the connection closes.
// The title is inserted unescaped and must be valid XML text.
std::string Feed(const std::string& title) {
    return "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n<rss version=\"2.0\"><channel><title>" + title +
           "</title><item><title>first</title><link>https://x.test/1</link></item></channel></rss>";
}

// Joins one feed item to a real window and connection. The members are declared in dependency
// order: List is built from Settings and Time, and FeedItem from List, so each exists before its
// user and is destroyed after it.
class FeedFetchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test uses Window while it is still
        // null.
        ASSERT_TRUE(Certificates.Create()) << Certificates.Error();
        ConnectionOptions options;
        options.ExtraAuthorities = Certificates.AuthorityPem();
        ASSERT_FALSE(options.ExtraAuthorities.empty());
        Time.UtcNow = DateTime(46000);
        Window =
            new FeedWindow(Settings, FeedWindow::LargeHeight, MakeHttpFeedConnection(Settings.Connection, options));
        // The item takes ownership here; the plain Window pointer only gives the tests access
        // until TearDown.
        FeedItem.Window = ItemViewPtr(Window);
        Window->SetOwner(&FeedItem);
        FeedItem.Kind = ItemKind::FeedLarge;
    }
    // Destroys the window while the item, the list and the preferences it was built with still
    // exist.
    void TearDown() override { FeedItem.Window.reset(); }

    TestCertificates Certificates;
    Prefs Settings;
    SharedTimeValues Time;
    ItemList List{Settings, Time};
    Item FeedItem{List};
    FeedWindow* Window = nullptr;
};

TEST_F(FeedFetchTest, ReadsAnHttpsFeedAndFollowsA301FromHttp) {
    Server secure([](const std::string&) { return Server::Fixed(Feed("Secure desk")); },
                  {Certificates.Good(), Certificates.Key()});
    // The secure server is created first because the redirect needs its address, and target must
    // outlive the handler that captures it by reference.
    const std::string target = secure.Address("/news.rss");
    Server plain([&](const std::string&) {
        return Server::Fixed("HTTP/1.0 301 Moved Permanently\r\nLocation: " + target + "\r\n\r\n");
    });
    FeedItem.SetFeedAddress(plain.Address("/news.rss"));

    // The first attempt ends at the redirect: the target is stored, the period is 0 and nothing is
    // read until the next refresh.
    Window->RefreshNow();
    ASSERT_TRUE(RunEventsUntil([&] { return !Window->RedirectTarget.empty(); }, 15000))
        << Window->StatusStrip->text().toStdString();
    EXPECT_EQ(Window->RedirectTarget, target) << "the 301 target is kept for the next attempt";
    EXPECT_EQ(FeedItem.RefreshPeriod, 0);
    EXPECT_TRUE(Window->Entries.empty());

    // This attempt goes straight to the stored target, so each server ends with exactly one
    // request.
    Window->RefreshNow();
    ASSERT_TRUE(RunEventsUntil([&] { return !Window->Entries.empty(); }, 15000))
        << Window->StatusStrip->text().toStdString();
    EXPECT_EQ(Window->TitleStrip->text(), QStringLiteral("Secure desk"));
    EXPECT_EQ(Window->Entries[0].TitleLabel->text(), QStringLiteral("first"));
    EXPECT_EQ(FeedItem.RefreshPeriod, 3600);
    EXPECT_EQ(FeedItem.FeedAddress, plain.Address("/news.rss")) << "the redirect target is not saved";
    EXPECT_EQ(secure.Requests().size(), 1u);
    EXPECT_EQ(plain.Requests().size(), 1u);
}

TEST_F(FeedFetchTest, ACertificateThatFailsShowsWhy) {
    // The feed itself has the same form as in the test above, so the missing entries come from the
    // refused certificate and not from the content.
    Server wrong([](const std::string&) { return Server::Fixed(Feed("never")); },
                 {Certificates.SelfSigned(), Certificates.Key()});
    FeedItem.SetFeedAddress(wrong.Address("/news.rss"));
    Window->RefreshNow();
    ASSERT_TRUE(RunEventsUntil([&] { return Window->StatusStrip->text().startsWith("Certificate error: "); }, 15000))
        << Window->StatusStrip->text().toStdString();
    EXPECT_TRUE(Window->Retry.Failed);
    EXPECT_TRUE(Window->Entries.empty());
    // No events run between this call and the check, so the period of 2 is set inside RefreshNow,
    // after the earlier attempt was marked as failed.
    Window->RefreshNow();
    EXPECT_EQ(FeedItem.RefreshPeriod, 2) << "a refused certificate backs off like any failure";
}

} // namespace

} // namespace vorda
