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

} // namespace vorda
