// Feed tiles in the real program on a private X server: a tile of each size
// fetches its feed from a loopback HTTPS server (whose authority the program
// trusts in a mount namespace of its own) and shows the title and the first
// headlines (read over the accessibility bus), one of them through a 301 from
// its http address to https; a tile whose server is away
// waits 2, 4 and 8 seconds between attempts and shows the feed once the
// server is back; a click on a headline hands its link to the platform's open
// action (a stand-in that records it).

#include "ProgramSettings.h"

#include "support/AccessibilityBus.h"
#include "support/ChildProcess.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProgramFiles.h"
#include "support/TestCertificates.h"
#include "support/TrustedAuthority.h"
#include "support/XSession.h"

#include "model/Item.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace vorda {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Tile {
    ItemKind Kind;
    int X, Y;
    std::string Path;
    std::string Title;
};

std::string Feed(const std::string& title, const std::string& prefix, const std::string& link) {
    std::string rss = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>" + title +
                      "</title><link>" + link + "</link>";
    for (int k = 1; k <= 12; ++k) {
        const std::string n = std::to_string(k);
        rss += "<item><title>" + prefix + " headline " + n + "</title><link>" + link + "story/" + n +
               "</link><description><![CDATA[<p>Story <b>" + n + "</b> in full.</p>]]></description></item>";
    }
    return rss + "</channel></rss>\n";
}

std::string Ok(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

// A settings file with one feed tile per entry (path: its whole address), titles only.
std::string SettingsWith(const std::vector<Tile>& tiles) {
    ProgramSettings model;
    for (const Tile& tile : tiles) {
        Item* item = model.Items().CreateItem();
        item->SetKind(tile.Kind);
        item->SetFeedAddress(tile.Path);
        item->MoveTo(tile.X, tile.Y);
    }
    return model.Text();
}

// Names of the labels of every window on the bus, one list per window.
std::vector<std::vector<std::string>> WindowLabels(const AccessibilityBus& bus) {
    std::vector<std::vector<std::string>> all;
    for (const AccessibilityBus::Node& window : bus.Windows()) {
        std::vector<std::string> labels;
        for (const AccessibilityBus::Node& child : bus.Children(window)) {
            if (bus.Role(child) == "label")
                labels.push_back(bus.Name(child));
        }
        all.push_back(std::move(labels));
    }
    return all;
}

bool Has(const std::vector<std::string>& labels, const std::string& name) {
    return std::find(labels.begin(), labels.end(), name) != labels.end();
}

TEST(FeedsE2E, TilesOfEachSizeShowTheirFeedRetryWithBackOffAndOpenLinks) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("feeds");
    AccessibilityBus bus(x, folder);
    ASSERT_TRUE(bus.Ok()) << "no accessibility bus; see " << folder << "/dbus.log";

    TestCertificates certificates;
    ASSERT_TRUE(certificates.Create()) << certificates.Error();
    const std::string trusted = folder + "/trusted";
    ASSERT_TRUE(MakeTrustedFolder(certificates.Authority(), trusted));

    std::mutex lock;
    std::optional<Clock::time_point> firstRequest;
    LoopbackHttpServer server(
        [&](const std::string& request) {
            {
                std::lock_guard hold(lock);
                if (!firstRequest)
                    firstRequest = Clock::now();
            }
            const std::string base = "http://127.0.0.1/";
            for (const auto& [path, title, prefix] : {std::tuple{"/medium.rss", "Medium Desk", "M"},
                                                      {"/large.rss", "Large Desk", "L"},
                                                      {"/xlarge.rss", "XLarge Desk", "X"}}) {
                if (request.rfind(std::string("GET ") + path + " ", 0) == 0)
                    return LoopbackHttpServer::Fixed(Ok(Feed(title, prefix, base)));
            }
            return LoopbackHttpServer::Fixed("HTTP/1.0 404 Not Found\r\n\r\n");
        },
        {certificates.Good(), certificates.Key()});
    // The Medium tile's plain address moved to https.
    LoopbackHttpServer moved([&](const std::string&) {
        {
            std::lock_guard hold(lock);
            if (!firstRequest)
                firstRequest = Clock::now();
        }
        return LoopbackHttpServer::Fixed(
            "HTTP/1.0 301 Moved Permanently\r\nLocation: " + server.Address("/medium.rss") + "\r\n\r\n");
    });
    const int awayPort = ChildProcess::FreePort();
    const std::vector<Tile> tiles = {
        {ItemKind::FeedMedium, 20, 40, moved.Address("/medium.rss"), "Medium Desk"},
        {ItemKind::FeedLarge, 20, 150, server.Address("/large.rss"), "Large Desk"},
        {ItemKind::FeedXLarge, 400, 40, server.Address("/xlarge.rss"), "XLarge Desk"},
    };
    std::string settings = SettingsWith(tiles);
    // The fourth tile's server is away at first.
    {
        const std::string away =
            SettingsWith({{ItemKind::FeedMedium, 20, 360, "http://127.0.0.1:" + std::to_string(awayPort) + "/back.rss",
                           "Back Again"}});
        const std::size_t block = away.find("New \"FeedMedium\"");
        ASSERT_NE(block, std::string::npos);
        settings += away.substr(block);
    }
    fs::create_directories(folder + "/Vorda");
    std::ofstream(folder + "/Vorda/vorda.ini", std::ios::binary) << settings;

    const std::string opened = InstallOpenActionStandIn(folder);

    std::map<std::string, std::string> env = bus.ProgramEnvironment();
    env["APPDATA"] = folder;
    env["HOME"] = folder;
    env["PATH"] = PathWithStandIns(folder);
    const pid_t vorda = x.Start(TrustingOnly(trusted, {VORDA_PROGRAM}), env, folder + "/vorda.log");
    ASSERT_GT(vorda, 0);

    // Every tile of the first server shows its title and first headlines.
    std::vector<std::vector<std::string>> labels;
    const auto showing = [&](const Tile& tile, const std::string& prefix) {
        for (const auto& window : labels) {
            if (Has(window, tile.Title) && Has(window, prefix + " headline 1") && Has(window, prefix + " headline 2"))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            labels = WindowLabels(bus);
            return showing(tiles[0], "M") && showing(tiles[1], "L") && showing(tiles[2], "X");
        },
        30s, 500ms))
        << "the tiles do not show their feeds; see " << folder << "/vorda.log";
    x.Screenshot("feeds-tiles");
    ASSERT_TRUE(firstRequest.has_value());
    EXPECT_EQ(server.Requests().size(), 3u) << "one fetch per tile";
    EXPECT_EQ(moved.Requests().size(), 1u) << "after the 301 the old address is not fetched again";
    // A larger tile shows more headlines.
    const auto count = [&](const std::string& prefix) {
        int most = 0;
        for (const auto& window : labels) {
            int n = 0;
            for (const std::string& name : window)
                n += name.rfind(prefix + " headline ", 0) == 0;
            most = std::max(most, n);
        }
        return most;
    };
    EXPECT_LT(count("M"), count("L"));
    EXPECT_LT(count("L"), count("X"));

    // A click on the XLarge tile's first headline hands its link to the open action.
    x.Run("xdotool mousemove " + std::to_string(tiles[2].X + 12) + " " + std::to_string(tiles[2].Y + 46) + " click 1");
    EXPECT_TRUE(XSession::WaitFor([&] { return FileText(opened).find("story/1") != std::string::npos; }, 10s))
        << "nothing reached the open action";
    EXPECT_EQ(FileText(opened), "http://127.0.0.1/story/1\n");

    // The away server comes back after the third attempt (2 s and 4 s of back-off
    // behind it); the fourth comes only after 8 s more.
    const Clock::time_point t0 = *firstRequest;
    std::this_thread::sleep_until(t0 + 10s);
    std::optional<Clock::time_point> backAt;
    LoopbackHttpServer back(
        [&](const std::string&) {
            std::lock_guard hold(lock);
            if (!backAt)
                backAt = Clock::now();
            return LoopbackHttpServer::Fixed(Ok(Feed("Back Again", "B", "http://127.0.0.1/")));
        },
        {}, awayPort);
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            labels = WindowLabels(bus);
            for (const auto& window : labels) {
                if (Has(window, "Back Again") && Has(window, "B headline 1"))
                    return true;
            }
            return false;
        },
        25s, 500ms))
        << "the tile did not recover; see " << folder << "/vorda.log";
    x.Screenshot("feeds-recovered");
    ASSERT_TRUE(backAt.has_value());
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(*backAt - t0);
    EXPECT_GE(waited, 14s) << "attempts came faster than the back-off allows";
    EXPECT_LE(waited, 21s) << "the fourth attempt came late";
    EXPECT_EQ(back.Requests().size(), 1u);

    x.Signal(vorda, SIGTERM);
    const std::optional<int> code = x.WaitExit(vorda, 15s);
    ASSERT_TRUE(code.has_value()) << "still running after SIGTERM";
    EXPECT_EQ(*code, 0);
}

} // namespace

} // namespace vorda
