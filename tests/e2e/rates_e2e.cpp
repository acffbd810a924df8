// A rate tile in the real program: it fetches the daily reference-rate file
// from a real HTTPS server (nginx) on loopback, whose certificate comes from a
// test authority that the program finds as the system's only trusted one (a
// private mount namespace puts it over the system's certificate folder; the
// machine's own trust is untouched). The tile shows the rate (read over the accessibility bus, as a screen
// reader sees it), keeps the rates over a restart, and within 12 hours of the
// fetch the restarted program sends the server no request.

#include "support/AccessibilityBus.h"
#include "support/LoopbackHttpServer.h"
#include "support/NginxProxy.h"
#include "support/ProgramFiles.h"
#include "support/TestCertificates.h"
#include "support/TrustedAuthority.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace vorda {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const std::string kSettings = "New \"FXRATE\"\n X  200\n Y  150\n ColorName  \"Umi\"\n CCY1 \"EUR\"\n CCY2 \"USD\"\n"
                              " StrikePrice  1.000000\nEnd\n";

// A real HTTPS server (nginx) on loopback with a certificate for 127.0.0.1
// from an authority made here, passing the requests to a loopback server that
// serves the daily file and counts the requests for it.
class RatesServer {
public:
    explicit RatesServer(const std::string& folder)
        : Trusted(folder + "/trusted")
        , Publisher([](const std::string& request) {
            if (request.rfind("GET " + std::string(kDailyFile) + " ", 0) != 0)
                return LoopbackHttpServer::Fixed("HTTP/1.0 404 Not Found\r\n\r\n");
            return LoopbackHttpServer::Fixed("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" +
                                             FileText(VORDA_SOURCE_DIR "/tests/rates/data/eurofxref-daily.xml"));
        }) {
        Ready = Certificates.Create() && MakeTrustedFolder(Certificates.Authority(), Trusted) &&
                Nginx.Start(Certificates.Good(), Certificates.Key(), Publisher.Port());
    }

    bool Ok() const { return Ready; }
    std::string Error() const { return Certificates.Error() + Nginx.Error(); }
    std::string Host() const { return "127.0.0.1:" + std::to_string(Nginx.Port()); }
    // The program's command line: run with the test authority as the system's trusted certificates.
    std::vector<std::string> Trusting(const std::string& program) const { return TrustingOnly(Trusted, {program}); }
    // Requests for the daily file so far.
    int Requests() const {
        int count = 0;
        for (const std::string& request : Publisher.Requests())
            count += request.rfind("GET " + std::string(kDailyFile) + " ", 0) == 0;
        return count;
    }

private:
    static constexpr const char* kDailyFile = "/stats/eurofxref/eurofxref-daily.xml";

    std::string Trusted;
    TestCertificates Certificates;
    LoopbackHttpServer Publisher;
    NginxProxy Nginx;
    bool Ready = false;
};

// The texts of the rate tile's labels, when a window of the program shows the rate.
bool TileShows(const AccessibilityBus& bus, const std::string& rate, std::vector<std::string>& texts) {
    for (const AccessibilityBus::Node& window : bus.Windows()) {
        std::vector<std::string> names;
        for (const AccessibilityBus::Node& child : bus.Children(window))
            names.push_back(bus.Name(child));
        if (std::find(names.begin(), names.end(), rate) != names.end()) {
            texts = names;
            return true;
        }
    }
    return false;
}

TEST(RatesE2E, TileFetchesOverHttpsShowsTheRateAndARestartWithinHalfADayFetchesNothing) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("rates-tile");
    RatesServer server(folder);
    ASSERT_TRUE(server.Ok()) << "no HTTPS server: " << server.Error();
    AccessibilityBus bus(x, folder);
    ASSERT_TRUE(bus.Ok()) << "no accessibility bus; see " << folder << "/dbus.log";
    fs::create_directories(folder + "/Vorda");
    const std::string settings = folder + "/Vorda/vorda.ini";
    std::ofstream(settings, std::ios::binary) << kSettings;

    std::map<std::string, std::string> env = bus.ProgramEnvironment();
    env["APPDATA"] = folder;
    env["HOME"] = folder;
    env["VORDA_RATES_HOST"] = server.Host(); // no scheme: https
    const auto run = [&](const std::string& log, const std::function<void()>& check) {
        const pid_t vorda = x.Start(server.Trusting(VORDA_PROGRAM), env, folder + "/" + log);
        ASSERT_GT(vorda, 0);
        check();
        x.Signal(vorda, SIGTERM);
        const std::optional<int> code = x.WaitExit(vorda, 15s);
        ASSERT_TRUE(code.has_value()) << "still running after SIGTERM";
        EXPECT_EQ(*code, 0);
    };

    std::vector<std::string> texts;
    run("first.log", [&] {
        EXPECT_TRUE(XSession::WaitFor([&] { return TileShows(bus, "1.0921", texts); }, 20s, 250ms))
            << "the tile shows no rate; see " << folder << "/first.log";
        const std::string shot = x.Screenshot("rates-tile");
        EXPECT_NE(std::find(texts.begin(), texts.end(), "21 Dec"), texts.end()) << "see " << shot;
        EXPECT_NE(std::find(texts.begin(), texts.end(), "0.0921"), texts.end()) << "change against 1.0; see " << shot;
    });
    EXPECT_EQ(server.Requests(), 1);
    const std::string saved = FileText(settings);
    EXPECT_NE(saved.find("FXCCY \"EUR\" \"USD\" 1.092100 46377.000000\n"), std::string::npos) << saved;
    EXPECT_EQ(std::regex_search(saved, std::regex("\nLastFXFetch  0\n")), false) << "the fetch time was saved";

    // Restarted with rates 12 hours fresh: the tile shows them at once and nothing is fetched.
    run("second.log", [&] {
        EXPECT_TRUE(XSession::WaitFor([&] { return TileShows(bus, "1.0921", texts); }, 20s, 250ms));
        // A fetch would start at the tile's first update; its request would have arrived by now.
        EXPECT_FALSE(XSession::WaitFor([&] { return server.Requests() > 1; }, 2s, 100ms));
    });
    EXPECT_EQ(server.Requests(), 1);
}

} // namespace

} // namespace vorda
