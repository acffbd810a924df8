// A rate tile in the real program: it fetches the daily reference-rate file
// from a real HTTPS server (nginx) on loopback, whose certificate comes from a
// test authority that the program finds as the system's only trusted one (a
// private mount namespace puts it over the system's certificate folder; the
// machine's own trust is untouched). The tile shows the rate (read over the accessibility bus, as a screen
// reader sees it), keeps the rates over a restart, and within 12 hours of the
// fetch the restarted program sends the server no request.

#include "support/AccessibilityBus.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const std::string kSettings = "New \"FXRATE\"\n X  200\n Y  150\n ColorName  \"Umi\"\n CCY1 \"EUR\"\n CCY2 \"USD\"\n"
                              " StrikePrice  1.000000\nEnd\n";

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A real HTTPS server (nginx) on loopback serving the daily file, with a
// certificate for 127.0.0.1 from an authority made here. Its access log has
// one line per request.
class RatesServer {
public:
    RatesServer(XSession& x, const std::string& folder)
        : X(x)
        , Folder(folder + "/publisher") {
        fs::create_directories(Folder + "/www/stats/eurofxref");
        fs::create_directories(Folder + "/temp");
        fs::copy_file(VORDA_SOURCE_DIR "/tests/rates/data/eurofxref-daily.xml",
                      Folder + "/www/stats/eurofxref/eurofxref-daily.xml");
        std::ofstream(Folder + "/server.ext") << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                                                 "extendedKeyUsage=serverAuth\n";
        const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        const CommandResult made = X.Run(
            "cd '" + Folder + "' && openssl req -x509" + ec +
            " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Test CA'" +
            " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign && openssl req" + ec +
            " -keyout server.key -out server.csr -subj /CN=127.0.0.1 && openssl x509 -req -in server.csr -CA ca.pem"
            " -CAkey ca.key -CAcreateserial -days 2 -extfile server.ext -out server.pem && mkdir trusted &&"
            " cp ca.pem trusted/ && openssl rehash trusted 2>&1");
        if (made.ExitCode != 0)
            return;
        Port = FreePort();
        const std::string f = Folder + "/";
        std::ofstream(f + "nginx.conf") << "daemon off;\nmaster_process off;\npid " << f << "nginx.pid;\nerror_log "
                                        << f << "error.log;\n"
                                        << "events {}\nhttp {\n  access_log " << f << "access.log;\n"
                                        << "  client_body_temp_path " << f << "temp;\n  proxy_temp_path " << f
                                        << "temp;\n"
                                        << "  fastcgi_temp_path " << f << "temp;\n  uwsgi_temp_path " << f << "temp;\n"
                                        << "  scgi_temp_path " << f << "temp;\n  types { text/xml xml; }\n"
                                        << "  server {\n    listen 127.0.0.1:" << Port << " ssl;\n    ssl_certificate "
                                        << f << "server.pem;\n"
                                        << "    ssl_certificate_key " << f << "server.key;\n    root " << f
                                        << "www;\n  }\n}\n";
        Pid = X.Start({"nginx", "-p", Folder, "-c", f + "nginx.conf"}, {}, f + "nginx.log");
        Ready = Pid > 0 &&
                XSession::WaitFor(
                    [&] {
                        return X.Run("bash -c 'exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(Port) + "' 2>/dev/null")
                                   .ExitCode == 0;
                    },
                    10s, 50ms);
    }
    ~RatesServer() {
        if (Pid > 0) {
            X.Signal(Pid, SIGTERM);
            X.WaitExit(Pid, 5s);
        }
    }

    bool Ok() const { return Ready; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(Port); }
    // The program's command line: run with the test authority as the system's trusted certificates.
    std::vector<std::string> Trusting(const std::string& program) const {
        return {"unshare",
                "--mount",
                "--propagation",
                "private",
                "sh",
                "-c",
                "mount --bind '" + Folder + "/trusted' /etc/ssl/certs && exec \"$0\"",
                program};
    }
    // Requests for the daily file so far.
    int Requests() const {
        std::istringstream log(FileText(Folder + "/access.log"));
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find("GET /stats/eurofxref/eurofxref-daily.xml HTTP/1.0\" 200") != std::string::npos;
        return count;
    }

private:
    // A port nothing listens on now (the kernel's choice).
    static int FreePort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        int port = 0;
        if (::bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
        ::close(s);
        return port;
    }

    XSession& X;
    std::string Folder;
    pid_t Pid = -1;
    int Port = 0;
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
    RatesServer server(x, folder);
    ASSERT_TRUE(server.Ok()) << "no HTTPS server; see " << folder << "/publisher";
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
            << "the tile shows no rate; see " << folder << "/first.log and " << folder << "/publisher/server.log";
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
