#include "net/Proxy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace vorda {

TEST(ParseProxyServer, HttpEntryOrWholeText) {
    const struct {
        const char* In;
        std::optional<HostPort> Out;
    } cases[] = {
        {"proxy.example:8080", HostPort{"proxy.example", 8080}},
        {"ftp=f.example:21;http=p.example:3128;https=s.example:443", HostPort{"p.example", 3128}},
        {"https=s.example:443", HostPort{"https=s.example", 443}},
        {"HTTP=p.example:1", HostPort{"HTTP=p.example", 1}},
        {"p.example:80;more", HostPort{"p.example", 80}},
        {"p.example", std::nullopt},
        {"p.example:", std::nullopt},
        {"p.example:x", std::nullopt},
        {":8080", std::nullopt},
        {"p.example:65536", std::nullopt},
        {"", std::nullopt},
        {"[::1]:3128", HostPort{"::1", 3128}},
        {"http=[2001:db8::1]:8080;https=x:1", HostPort{"2001:db8::1", 8080}},
        {"[::1]", std::nullopt},
        {"[]:1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(ParseProxyServer(c.In), c.Out);
    }
    EXPECT_EQ(ParseProxyServer(std::string(255, 'h') + ":1"), (HostPort{std::string(255, 'h'), 1}));
    EXPECT_EQ(ParseProxyServer(std::string(256, 'h') + ":1"), std::nullopt);
}

TEST(ResolveProxy, ModesAndSystemSettings) {
    ConnectionSettings manualToo;
    manualToo.ProxyHost = "manual.example";
    manualToo.ProxyPort = 3128;
    manualToo.ProxyEnabled = true;

    const auto system = [](bool enabled, std::string server) {
        return [=]() -> std::optional<SystemProxySettings> { return SystemProxySettings{enabled, server}; };
    };
    const SystemProxyReader unreadable = [] { return std::optional<SystemProxySettings>(); };
    const SystemProxyReader throwing = []() -> std::optional<SystemProxySettings> {
        throw std::runtime_error("no access");
    };

    struct Case {
        const char* Name;
        bool AutoMode, Manual;
        std::string Host;
        SystemProxyReader Reader;
        ProxyChoice Out;
    };
    const Case cases[] = {
        {"auto, enabled", true, true, "manual.example", system(true, "sys.example:8080"), {true, "sys.example", 8080}},
        {"auto, per protocol",
         true,
         false,
         "",
         system(true, "ftp=f:21;http=h.example:81;https=s:443"),
         {true, "h.example", 81}},
        {"auto, disabled ignores manual", true, true, "manual.example", system(false, "sys.example:8080"), {}},
        {"auto, no colon", true, false, "", system(true, "sys.example"), {}},
        {"auto, unreadable", true, true, "manual.example", unreadable, {}},
        {"auto, reader throws", true, false, "", throwing, {}},
        {"manual", false, true, "manual.example", system(true, "sys.example:8080"), {true, "manual.example", 3128}},
        {"manual with empty host is still used", false, true, "", unreadable, {true, "", 3128}},
        {"direct", false, false, "manual.example", system(true, "sys.example:8080"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ConnectionSettings s = manualToo;
        s.ProxyAuto = c.AutoMode;
        s.ProxyEnabled = c.Manual;
        s.ProxyHost = c.Host;
        EXPECT_EQ(ResolveProxy(s, c.Reader), c.Out);
    }
}

TEST(ReadEnvironmentProxy, LowerCaseFirstHostAndPortOnly) {
    const struct {
        const char *Lower, *Upper;
        bool Enabled;
        std::string Server;
    } cases[] = {
        {nullptr, nullptr, false, ""},
        {"", "", false, ""},
        {"http://proxy.example:3128/", nullptr, true, "proxy.example:3128"},
        {nullptr, "http://user:secret@proxy.example:8080", true, "proxy.example:8080"},
        {"proxy.example", "http://other:1", true, "proxy.example:80"},
        {"", "other.example:1", true, "other.example:1"},
        {"http:///", nullptr, false, ""},
        {"http://[::1]:3128/", nullptr, true, "[::1]:3128"},
        {"[::1]", nullptr, true, "[::1]:80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Lower ? c.Lower : "-") + " " + (c.Upper ? c.Upper : "-"));
        c.Lower ? setenv("http_proxy", c.Lower, 1) : unsetenv("http_proxy");
        c.Upper ? setenv("HTTP_PROXY", c.Upper, 1) : unsetenv("HTTP_PROXY");
        const std::optional<SystemProxySettings> s = ReadEnvironmentProxy();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Enabled, c.Enabled);
        EXPECT_EQ(s->Server, c.Server);
    }
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");
}

TEST(ReadEnvironmentProxy, AnIpv6ProxyIsUsed) {
    setenv("http_proxy", "http://[::1]:3128/", 1);
    ConnectionSettings automatic;
    EXPECT_EQ(ResolveProxy(automatic), (ProxyChoice{true, "::1", 3128}));
    unsetenv("http_proxy");
}

TEST(ProxyCredentials, FieldsAsTheyStand) {
    ConnectionSettings s;
    s.ProxyUser = "me";
    s.ProxyPassword = "";
    const ProxyLogin login = ProxyCredentials(s);
    EXPECT_EQ(login.User, "me");
    EXPECT_EQ(login.Password, "");
}

TEST(NoProxyMatches, NamesSuffixesAddressesAndRanges) {
    const struct {
        const char* List;
        const char* Host;
        bool Direct;
    } cases[] = {
        {"", "example.org", false},
        {"*", "anything.example", true},
        {"example.org", "example.org", true},
        {"example.org", "www.Example.ORG", true},
        {".example.org", "www.example.org", true},
        {".example.org", "example.org", true},
        {"example.org", "badexample.org", false},
        {"example.org", "example.org.evil.test", false},
        {"localhost, 127.0.0.1", "127.0.0.1", true},
        {"localhost,127.0.0.1", "localhost.", true},
        {"127.0.0.1", "127.0.0.2", false},
        {"10.0.0.0/8", "10.200.3.4", true},
        {"10.0.0.0/8", "11.0.0.1", false},
        {"192.168.1.0/24", "192.168.2.1", false},
        {"0.0.0.0/0", "203.0.113.9", true},
        {"::1", "[::1]", true},
        {"[::1]", "[0:0::1]", true},
        {"fc00::/7", "[fd12:3456::1]", true},
        {"fc00::/7", "[fe80::1]", false},
        {"10.0.0.0/8", "[::ffff:10.0.0.1]", false},
        {"10.0.0.0/x", "10.0.0.1", false},
        {"10.0.0.0/33", "10.0.0.1", false},
        {"example.org 127.0.0.1", "127.0.0.1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoProxyMatches(c.List, c.Host), c.Direct) << c.List << " / " << c.Host;
}

TEST(ReadEnvironmentProxy, PerSchemeProxiesNoProxyAndCredentials) {
    const char* names[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                           "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
    const auto clear = [&] {
        for (const char* name : names)
            unsetenv(name);
    };
    clear();
    ConnectionSettings automatic;
    setenv("all_proxy", "http://all.example:1080", 1);
    EXPECT_EQ(ResolveProxy(automatic, ReadEnvironmentProxy, "a.example", false),
              (ProxyChoice{true, "all.example", 1080}));
    EXPECT_EQ(ResolveProxy(automatic, ReadEnvironmentProxy, "a.example", true),
              (ProxyChoice{true, "all.example", 1080}));

    setenv("http_proxy", "http://us%40er:p%3Ass@plain.example:3128/", 1);
    setenv("HTTPS_PROXY", "http://tls.example:3129", 1);
    setenv("NO_PROXY", "localhost,127.0.0.0/8,::1,.internal.example", 1);
    const ProxyChoice plain = ResolveProxy(automatic, ReadEnvironmentProxy, "a.example", false);
    EXPECT_EQ(plain, (ProxyChoice{true, "plain.example", 3128, "us@er", "p:ss"}));
    EXPECT_EQ(ResolveProxy(automatic, ReadEnvironmentProxy, "a.example", true),
              (ProxyChoice{true, "tls.example", 3129}));
    for (const char* direct : {"127.0.0.1", "localhost", "[::1]", "db.internal.example"})
        EXPECT_EQ(ResolveProxy(automatic, ReadEnvironmentProxy, direct, false), ProxyChoice{}) << direct;

    // The address's credentials serve only when the dialog names no user.
    const ProxyLogin fromAddress = ProxyCredentials(automatic, plain);
    EXPECT_EQ(fromAddress.User, "us@er");
    EXPECT_EQ(fromAddress.Password, "p:ss");
    ConnectionSettings named = automatic;
    named.ProxyUser = "dialog";
    named.ProxyPassword = "secret";
    EXPECT_EQ(ProxyCredentials(named, plain).User, "dialog");
    EXPECT_EQ(ProxyCredentials(named, plain).Password, "secret");
    EXPECT_EQ(ProxyCredentials(automatic, ProxyChoice{}).User, "");
    clear();
}

} // namespace vorda
