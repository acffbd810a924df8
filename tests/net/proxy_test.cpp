#include "net/Proxy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace vorda {

TEST(ParseProxyServer, HttpEntryOrWholeText) {
    const struct {
        const char* in;
        std::optional<HostPort> out;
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
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ParseProxyServer(c.in), c.out);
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
        const char* name;
        bool autoMode, manual;
        std::string host;
        SystemProxyReader reader;
        ProxyChoice out;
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
        SCOPED_TRACE(c.name);
        ConnectionSettings s = manualToo;
        s.ProxyAuto = c.autoMode;
        s.ProxyEnabled = c.manual;
        s.ProxyHost = c.host;
        EXPECT_EQ(ResolveProxy(s, c.reader), c.out);
    }
}

TEST(ReadEnvironmentProxy, LowerCaseFirstHostAndPortOnly) {
    const struct {
        const char *lower, *upper;
        bool enabled;
        std::string server;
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
        SCOPED_TRACE(std::string(c.lower ? c.lower : "-") + " " + (c.upper ? c.upper : "-"));
        c.lower ? setenv("http_proxy", c.lower, 1) : unsetenv("http_proxy");
        c.upper ? setenv("HTTP_PROXY", c.upper, 1) : unsetenv("HTTP_PROXY");
        const std::optional<SystemProxySettings> s = ReadEnvironmentProxy();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Enabled, c.enabled);
        EXPECT_EQ(s->Server, c.server);
    }
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");
}

TEST(ReadEnvironmentProxy, AnIpv6ProxyIsUsed) {
    setenv("http_proxy", "http://[::1]:3128/", 1);
    ConnectionSettings auto_;
    EXPECT_EQ(ResolveProxy(auto_), (ProxyChoice{true, "::1", 3128}));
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

} // namespace vorda
