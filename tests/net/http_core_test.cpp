#include "net/Base64.h"
#include "net/Endpoints.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "net/Redirects.h"
#include "net/ReplyFraming.h"
#include "net/WebAddress.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace vorda {

using namespace std::string_literals;

TEST(Base64, EncodesWithPaddingAndStopsAtNul) {
    const struct {
        std::string In, Out;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {"user:", "dXNlcjo="},
        {"Aladdin:open sesame", "QWxhZGRpbjpvcGVuIHNlc2FtZQ=="},
        {"\xff\xfe\xfd", "//79"},
        {"ab\0cd"s, "YWI="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(Base64Encode(c.In), c.Out);
    }
}

TEST(SplitHostPort, TakesAValidTrailingPortOnly) {
    const struct {
        const char* In;
        HostPort Out;
    } cases[] = {
        {"example.org", {"example.org", 80}},
        {"example.org:8080", {"example.org", 8080}},
        {"127.0.0.1:1", {"127.0.0.1", 1}},
        {"example.org:", {"example.org:", 80}},
        {"example.org:0", {"example.org:0", 80}},
        {"example.org:65536", {"example.org:65536", 80}},
        {"example.org:80a", {"example.org:80a", 80}},
        {":8080", {":8080", 80}},
        {"[::1]:8080", {"::1", 8080}},
        {"[::1]", {"::1", 80}},
        {"::1", {"::1", 80}},
        {"", {"", 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(SplitHostPort(c.In, 80), c.Out);
    }
}

TEST(Endpoints, EnvironmentOverridesDefaults) {
    unsetenv("VORDA_WEB_HOST");
    unsetenv("VORDA_DAYTIME_HOSTS");
    EXPECT_EQ(UserAgent(), "Vorda/1.89 (www.vorda.example)");
    ASSERT_EQ(Endpoints::DaytimeHosts().size(), 12u);
    EXPECT_EQ(Endpoints::DaytimeHosts().front(), "time.nist.gov");
    EXPECT_EQ(Endpoints::RatesHost(), "www.ecb.europa.eu");

    setenv("VORDA_WEB_HOST", "127.0.0.1:4000", 1);
    setenv("VORDA_RATES_HOST", "", 1);
    setenv("VORDA_DAYTIME_HOSTS", " 127.0.0.1:1313 ,, localhost ", 1);
    EXPECT_EQ(UserAgent(), "Vorda/1.89 (127.0.0.1:4000)");
    EXPECT_EQ(Endpoints::RatesHost(), "www.ecb.europa.eu");
    EXPECT_EQ(Endpoints::DaytimeHosts(), (std::vector<std::string>{"127.0.0.1:1313", "localhost"}));
    setenv("VORDA_DAYTIME_HOSTS", " , ", 1);
    EXPECT_EQ(Endpoints::DaytimeHosts().size(), 12u);
    EXPECT_EQ(Endpoints::ExercisePort(), 53716);
    setenv("VORDA_EXERCISE_PORT", "40123", 1);
    EXPECT_EQ(Endpoints::ExercisePort(), 40123);
    setenv("VORDA_EXERCISE_PORT", "99999", 1); // no port: the default
    EXPECT_EQ(Endpoints::ExercisePort(), 53716);
    unsetenv("VORDA_EXERCISE_PORT");
    unsetenv("VORDA_WEB_HOST");
    unsetenv("VORDA_RATES_HOST");
    unsetenv("VORDA_DAYTIME_HOSTS");
}

TEST(WebAddress, SchemesHostsPortsAndTargets) {
    const auto http = WebScheme::Http;
    const auto https = WebScheme::Https;
    const struct {
        const char* In;
        WebScheme Scheme;
        std::string Host;
        int Port;
        std::string Target, HostLine, Problem;
    } cases[] = {
        {"http://News.Example.org/news/rss.xml", http, "News.Example.org", 80, "/news/rss.xml", "News.Example.org", ""},
        {"HTTP://a.org/x?y=1", http, "a.org", 80, "/x?y=1", "a.org", ""},
        {"HtTpS://a.org/f", https, "a.org", 443, "/f", "a.org", ""},
        {"a.org/", http, "a.org", 80, "/", "a.org", ""},
        {"a.org", http, "a.org", 80, "/", "a.org", ""},
        {"a.org?q=1", http, "a.org", 80, "/?q=1", "a.org", ""},
        {"http://a.org:8080/f", http, "a.org", 8080, "/f", "a.org:8080", ""},
        {"http://a.org:80/f", http, "a.org", 80, "/f", "a.org", ""},
        {"https://a.org:80/f", https, "a.org", 80, "/f", "a.org:80", ""},
        {"https://a.org:443/f#top", https, "a.org", 443, "/f", "a.org", ""},
        {"http://[::1]:3128/p", http, "::1", 3128, "/p", "[::1]:3128", ""},
        {"http://[2001:db8::2]/p", http, "2001:db8::2", 80, "/p", "[2001:db8::2]", ""},
        {"http://a.org/a b\xc3\xa9", http, "a.org", 80, "/a%20b%C3%A9", "a.org", ""},
        {"http:///feed.xml", http, "", 80, "", "", "No host name"},
        {"/relative", http, "", 80, "", "", "No host name"},
        {"ftp://a.org/f", http, "", 80, "", "", "Unsupported address: ftp"},
        {"http://a.org:0/f", http, "", 80, "", "", "Invalid address"},
        {"http://a.org:65536/f", http, "", 80, "", "", "Invalid address"},
        {"http://a.org:/f", http, "", 80, "", "", "Invalid address"},
        {"http://user:pw@a.org/f", http, "", 80, "", "", "Invalid address"},
        {"http://a.org/f\r\nX-Injected: 1", http, "", 80, "", "", "Invalid address"},
        {"http://a b.org/f", http, "", 80, "", "", "Invalid address"},
        {"http://[::1/f", http, "", 80, "", "", "Invalid address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        const WebAddress a = ParseWebAddress(c.In);
        EXPECT_EQ(a.Problem, c.Problem);
        if (!c.Problem.empty())
            continue;
        EXPECT_EQ(a.Scheme, c.Scheme);
        EXPECT_EQ(a.Host, c.Host);
        EXPECT_EQ(a.Port, c.Port);
        EXPECT_EQ(a.Target, c.Target);
        EXPECT_EQ(a.HostLine(), c.HostLine);
    }
    EXPECT_EQ(ParseWebAddress("a.org:8443/x", WebScheme::Https).Text(), "https://a.org:8443/x");
    EXPECT_EQ(ParseWebAddress("https://[::1]/x").Authority(), "[::1]:443");
}

struct RequestCase {
    const char* Name;
    HttpRequestDef Request;
    RequestForm Form;
    ProxyLogin Login;
    std::string Expected;
};

TEST(BuildRequest, DirectAndProxyFormsOfEveryClient) {
    const std::string ua = "Vorda/1.89 (www.vorda.example)";
    const std::string uaLine = "User-Agent: " + ua + "\r\n\r\n";
    const RequestCase cases[] = {
        {"feed direct",
         FeedRequest("http://News.Example.org/news/rss.xml", ""),
         RequestForm::Origin,
         {"u", "p"},
         "GET /news/rss.xml HTTP/1.0\r\nHost: News.Example.org\r\n" + uaLine},
        {"feed without path",
         FeedRequest("a.org", ""),
         RequestForm::Origin,
         {},
         "GET / HTTP/1.0\r\nHost: a.org\r\n" + uaLine},
        {"feed without path via proxy",
         FeedRequest("http://a.org?q=1", ""),
         RequestForm::Absolute,
         {},
         "GET http://a.org/?q=1 HTTP/1.0\r\n" + uaLine},
        {"feed with cookie",
         FeedRequest("a.org/f", "id=7; path=/"),
         RequestForm::Origin,
         {},
         "GET /f HTTP/1.0\r\nHost: a.org\r\nCookie: id=7; path=/\r\n" + uaLine},
        {"feed via proxy",
         FeedRequest("http://a.org/f", "c=1"),
         RequestForm::Absolute,
         {"Aladdin", "open sesame"},
         "GET http://a.org/f HTTP/1.0\r\nProxy-Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"
         "Cookie: c=1\r\n" +
             uaLine},
        {"proxy, empty password keeps the colon",
         FeedRequest("a.org/f", ""),
         RequestForm::Absolute,
         {"user", ""},
         "GET http://a.org/f HTTP/1.0\r\nProxy-Authorization: Basic dXNlcjo=\r\n" + uaLine},
        {"proxy, no user sends no credentials",
         FeedRequest("a.org/f", ""),
         RequestForm::Absolute,
         {"", "secret"},
         "GET http://a.org/f HTTP/1.0\r\n" + uaLine},
        {"rates direct",
         RatesRequest("www.ecb.europa.eu", "GET", "/stats/eurofxref/eurofxref-daily.xml", ""),
         RequestForm::Origin,
         {},
         "GET /stats/eurofxref/eurofxref-daily.xml HTTP/1.0\r\nHost: www.ecb.europa.eu\r\nContent-Type: "
         "text/xml\r\nSOAPAction: \"\"\r\nContent-Length: 0\r\n" +
             uaLine},
        {"rates via proxy",
         RatesRequest("http://r.org", "GET", "/x.xml", "ab"),
         RequestForm::Absolute,
         {"u", "p"},
         "GET http://r.org/x.xml HTTP/1.0\r\nProxy-Authorization: Basic dTpw\r\nContent-Type: text/xml\r\n"
         "SOAPAction: \"\"\r\nContent-Length: 2\r\n" +
             uaLine + "ab"},
        {"sync direct",
         SyncRequest("s.org:81", "XyZ", "--XyZ\r\nbody"),
         RequestForm::Origin,
         {},
         "POST / HTTP/1.0\r\nHost: s.org:81\r\nCache-Control: no-cache\r\nContent-Length: 11\r\n"
         "Content-Type: multipart/form-data; boundary=XyZ\r\n" +
             uaLine + "--XyZ\r\nbody"},
        {"sync via proxy",
         SyncRequest("http://s.org", "B", ""),
         RequestForm::Absolute,
         {},
         "POST http://s.org/ HTTP/1.0\r\nCache-Control: "
         "no-cache\r\nContent-Length: 0\r\nContent-Type: "
         "multipart/form-data; boundary=B\r\n" +
             uaLine},
        {"update direct",
         UpdateRequest("s.org", "/version/?ver=1.89&sid=1&rid=2&dat=3"),
         RequestForm::Origin,
         {},
         "GET /version/?ver=1.89&sid=1&rid=2&dat=3 HTTP/1.0\r\nHost: s.org\r\n" + uaLine},
        {"update via proxy",
         UpdateRequest("http://s.org", "/version/?ver=1.89"),
         RequestForm::Absolute,
         {"u", "p"},
         "GET http://s.org/version/?ver=1.89 HTTP/1.0\r\nProxy-Authorization: Basic dTpw\r\n" + uaLine},
        {"https with its port in the Host line",
         FeedRequest("https://a.org:8443/f", ""),
         RequestForm::Origin,
         {"u", "p"},
         "GET /f HTTP/1.0\r\nHost: a.org:8443\r\n" + uaLine},
        {"http with a port via proxy",
         FeedRequest("http://[::1]:81/f", ""),
         RequestForm::Absolute,
         {},
         "GET http://[::1]:81/f HTTP/1.0\r\n" + uaLine},
        {"a cookie with a control byte is not sent",
         FeedRequest("a.org/f", "a=1\rX: y"),
         RequestForm::Origin,
         {},
         "GET /f HTTP/1.0\r\nHost: a.org\r\n" + uaLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(BuildRequest(c.Request, c.Form, c.Login, ua), c.Expected);
    }
}

TEST(BuildRequest, EndpointsDefaultToHttpsAndConnectCarriesTheCredentials) {
    EXPECT_EQ(UpdateRequest("s.org", "/version/").Address.Text(), "https://s.org/version/");
    EXPECT_EQ(SyncRequest("http://127.0.0.1:8080", "B", "").Address.Text(), "http://127.0.0.1:8080/");
    EXPECT_EQ(RatesRequest("r.org:8443", "GET", "/x.xml", "").Address.Text(), "https://r.org:8443/x.xml");
    EXPECT_FALSE(UpdateRequest("s.org", "/version/?a=\n").Address.Valid());

    EXPECT_EQ(BuildConnectRequest(ParseWebAddress("https://a.org/f"), {"Aladdin", "open sesame"}, "UA"),
              "CONNECT a.org:443 HTTP/1.1\r\nHost: a.org:443\r\n"
              "Proxy-Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\nUser-Agent: UA\r\n\r\n");
    EXPECT_EQ(BuildConnectRequest(ParseWebAddress("https://[::1]:8443/"), {}, "UA"),
              "CONNECT [::1]:8443 HTTP/1.1\r\nHost: [::1]:8443\r\nUser-Agent: UA\r\n\r\n");
}

TEST(ReadFeedReply, StatusHeadersAndBody) {
    using O = FeedReplyDef::Outcome;
    const struct {
        const char* Name;
        std::string Reply;
        O Outcome;
        int Status;
        std::string Error;
        std::optional<std::string> Location, Cookie;
        std::string Body;
    } cases[] = {
        {"ok", "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<rss/>\r\n", O::Ok, 200, "", {}, {}, "<rss/>\r\n"},
        {"lone LF head end", "HTTP/1.0 200 OK\nA: b\n\nbody", O::Ok, 200, "", {}, {}, "body"},
        {"302 with blanks around the target",
         "HTTP/1.0 302 Found\r\nLOCATION: \t http://b.org/new.xml  \r\n\r\n",
         O::Redirect,
         302,
         "",
         "http://b.org/new.xml",
         {},
         ""},
        {"302 without Location", "HTTP/1.0 302 Found\r\n\r\n", O::Redirect, 302, "", "", {}, ""},
        {"301 is a redirect too",
         "HTTP/1.0 301 Moved Permanently\r\nLocation: https://b.org/\r\n\r\n",
         O::Redirect,
         301,
         "",
         "https://b.org/",
         {},
         ""},
        {"308 keeps a relative target for the exchange to resolve",
         "HTTP/1.0 308 Permanent Redirect\r\nLocation: ../x\r\n\r\n",
         O::Redirect,
         308,
         "",
         "../x",
         {},
         ""},
        {"300 is not followed",
         "HTTP/1.0 300 Multiple Choices\r\nLocation: http://b.org/\r\n\r\n",
         O::Failed,
         300,
         "300 Multiple Choices",
         "http://b.org/",
         {},
         ""},
        {"a Set-Cookie with a control byte inside is refused",
         "HTTP/1.0 200 OK\r\nSet-Cookie: a=1\rX-Injected: 1\r\n\r\nx",
         O::Ok,
         200,
         "",
         {},
         {},
         "x"},
        {"404", "HTTP/1.0 404 Not Found\r\n\r\nmissing", O::Failed, 404, "404 Not Found", {}, {}, "missing"},
        {"last Set-Cookie wins",
         "HTTP/1.0 200 OK\r\nSet-Cookie: a=1\r\nset-cookie:  b=2; path=/ \r\n\r\nx",
         O::Ok,
         200,
         "",
         {},
         "b=2; path=/",
         "x"},
        {"NUL ends the head", "HTTP/1.0 200 OK\r\nab\0cd"s, O::Ok, 200, "", {}, {}, ""},
        {"the body goes on past a NUL (UTF-16)", "HTTP/1.0 200 OK\r\n\r\n\0<\0a"s, O::Ok, 200, "", {}, {}, "\0<\0a"s},
        {"empty", "", O::Failed, 0, "Empty reply", {}, {}, ""},
        {"no number", "HTTP/1.0 abc\r\n\r\n", O::Failed, 0, "abc", {}, {}, ""},
        {"too short for a reason", "garbage", O::Failed, 0, "Invalid reply", {}, {}, ""},
        {"head never ends", "HTTP/1.0 200 OK\r\nA: b\r\n", O::Ok, 200, "", {}, {}, ""},
        {"first line without colon ends the head",
         "HTTP/1.0 200 OK\r\nA: b\r\nnot a header\r\nC: d\r\n",
         O::Ok,
         200,
         "",
         {},
         {},
         "C: d\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const FeedReplyDef r = ReadFeedReply(c.Reply);
        EXPECT_EQ(r.Result, c.Outcome);
        EXPECT_EQ(r.Status, c.Status);
        if (c.Outcome == O::Failed) {
            EXPECT_EQ(r.ErrorText, c.Error);
        }
        EXPECT_EQ(r.Location, c.Location);
        EXPECT_EQ(r.Cookie, c.Cookie);
        EXPECT_EQ(r.Body, c.Body);
    }
}

TEST(ReadFeedReply, TakesTheCharsetOfTheContentType) {
    const struct {
        std::string Head;
        std::string Charset;
    } cases[] = {
        {"Content-Type: application/rss+xml; charset=ISO-8859-1\r\n", "ISO-8859-1"},
        {"content-type: text/xml;CHARSET=\"windows-1252\" ; q=1\r\n", "windows-1252"},
        {"Content-Type: text/xml; format=flowed; charset = utf-8\r\n", "utf-8"},
        {"Content-Type: text/xml\r\n", ""},
        {"Content-Type: text/xml; charset=utf-8\r\nContent-Type: text/xml\r\n", ""}, // the last one counts
        {"X-Charset: charset=koi8-r\r\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Head);
        EXPECT_EQ(ReadFeedReply("HTTP/1.0 200 OK\r\n" + c.Head + "\r\n<rss/>").Charset, c.Charset);
    }
}

TEST(ReplyBodies, RatesAndBlankLineRules) {
    const struct {
        const char* Name;
        std::string Reply;
        std::string Rates, BlankLine;
    } cases[] = {
        {"normal", "HTTP/1.0 200 OK\r\nA: b\r\n\r\n<x/>", "<x/>", "<x/>"},
        {"status 500 is still parsed", "HTTP/1.0 500 Oops\r\n\r\n<x/>", "<x/>", "<x/>"},
        {"lone LF", "HTTP/1.0 200 OK\nA: b\n\n<x/>", "<x/>", "<x/>"},
        {"CRs between the LFs", "HTTP/1.0 200 OK\r\nA: b\n\r\r\nbody", "body", "body"},
        {"status line with a colon is skipped", "HTTP/1.0 200 OK: yes\r\nA: b\r\n\r\nz", "z", "z"},
        {"line without colon before the blank line", "HTTP/1.0 200 OK\r\nbad\r\n\r\nz", "\r\nz", "z"},
        {"no head end", "HTTP/1.0 200 OK\r\nA: b\r\n", "", ""},
        {"empty", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RatesReplyBody(c.Reply), c.Rates);
        EXPECT_EQ(BlankLineReplyBody(c.Reply), c.BlankLine);
    }
    // The update check keeps bytes after a NUL; the text clients stop there.
    const std::string binary = "HTTP/1.0 200 OK\r\n\r\nMZ\0\x01"s;
    EXPECT_EQ(BlankLineReplyBody(binary), "MZ\0\x01"s);
    EXPECT_EQ(BlankLineReplyBody(UntilNul(binary)), "MZ");
    EXPECT_EQ(RatesReplyBody(binary), "MZ");
}

TEST(ResolveLocation, RelativeAndAbsoluteTargets) {
    const WebAddress base = ParseWebAddress("https://a.org:8443/news/feeds/rss.xml?x=1");
    const struct {
        const char* Location;
        std::string Out;
    } cases[] = {
        {"http://b.org/new.xml", "http://b.org/new.xml"},
        {"HTTPS://b.org", "https://b.org/"},
        {"//c.org/p", "https://c.org/p"},
        {"/top.xml", "https://a.org:8443/top.xml"},
        {"other.xml", "https://a.org:8443/news/feeds/other.xml"},
        {"../up.xml?y=2", "https://a.org:8443/news/up.xml?y=2"},
        {"./a/./b/../c", "https://a.org:8443/news/feeds/a/c"},
        {"../../../../x", "https://a.org:8443/x"},
        {"?page=2", "https://a.org:8443/news/feeds/rss.xml?page=2"},
        {"sub/#frag", "https://a.org:8443/news/feeds/sub/"},
        {"with space", "https://a.org:8443/news/feeds/with%20space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Location);
        const WebAddress target = ResolveLocation(base, c.Location);
        ASSERT_TRUE(target.Valid()) << target.Problem;
        EXPECT_EQ(target.Text(), c.Out);
    }
    EXPECT_FALSE(ResolveLocation(base, "ftp://b.org/").Valid());
    EXPECT_FALSE(ResolveLocation(base, "/a\r\nHost: evil").Valid());
}

TEST(IsLoopbackHost, EveryFormOfThisMachine) {
    for (const char* host : {"127.0.0.1", "127.1.2.3", "127.1", "2130706433", "0x7f.1", "0.0.0.0", "0", "::1", "[::1]",
                             "::", "::ffff:127.0.0.1", "0:0:0:0:0:0:0:1", "localhost", "LOCALHOST.", "a.localhost"}) {
        SCOPED_TRACE(host);
        EXPECT_TRUE(IsLoopbackHost(host));
    }
    for (const char* host : {"128.0.0.1", "10.0.0.1", "::2", "::ffff:10.0.0.1", "localhost.example", "mylocalhost",
                             "example.org", "126.255.255.255"}) {
        SCOPED_TRACE(host);
        EXPECT_FALSE(IsLoopbackHost(host));
    }
}

TEST(RedirectChain, RulesAndTheCountInARow) {
    const WebAddress remote = ParseWebAddress("http://feeds.example.org/rss");
    const WebAddress secure = ParseWebAddress("https://feeds.example.org/rss");
    const WebAddress local = ParseWebAddress("http://127.0.0.1:8080/rss");
    const struct {
        const char* Name;
        const WebAddress& From;
        const char* Location;
        std::string Target, Refusal;
    } cases[] = {
        {"http to https", remote, "https://feeds.example.org/rss", "https://feeds.example.org/rss", ""},
        {"relative", secure, "/v2/rss", "https://feeds.example.org/v2/rss", ""},
        {"https to http", secure, "http://feeds.example.org/rss", "", "Redirect from https to http refused"},
        {"remote to loopback", remote, "http://127.0.0.1:631/admin", "", "Redirect to a local address refused"},
        {"remote to localhost", secure, "https://localhost/", "", "Redirect to a local address refused"},
        {"remote to ::1", remote, "http://[::1]/", "", "Redirect to a local address refused"},
        {"loopback to loopback", local, "/other", "http://127.0.0.1:8080/other", ""},
        {"loopback to remote", local, "http://example.org/", "http://example.org/", ""},
        {"no location", remote, "", "", "Redirect without a location"},
        {"control bytes", remote, "/x\rSet-Cookie: a", "", "Redirect refused: control characters in the location"},
        {"other scheme", remote, "file:///etc/passwd", "", "Redirect refused: Unsupported address: file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RedirectChain chain;
        const RedirectStep step = chain.Next(c.From, c.Location);
        EXPECT_EQ(step.Refusal, c.Refusal);
        EXPECT_EQ(step.Target ? step.Target->Text() : "", c.Target);
    }

    RedirectChain chain;
    for (int i = 0; i < MaxRedirectsInRow; ++i)
        EXPECT_TRUE(chain.Next(remote, "/again").Target) << i;
    EXPECT_EQ(chain.Next(remote, "/again").Refusal, "Too many redirects");
    chain.Reset();
    EXPECT_TRUE(chain.Next(remote, "/again").Target);
}

TEST(RedirectChain, ThisMachineAndPrivateRangesByScope) {
    const std::vector<std::string> ours = {"192.0.2.2", "fd00::2"};
    const WebAddress remote = ParseWebAddress("http://feeds.example.org/rss");
    const WebAddress intranet = ParseWebAddress("http://10.0.0.5/rss");
    const WebAddress own = ParseWebAddress("http://192.0.2.2:8080/rss");
    const RedirectScope publicChain{ours, false, true};
    const RedirectScope privateChain{ours, false, false};
    const std::string local = "Redirect to a local address refused";
    const std::string privateRefusal = "Redirect to a private address refused";
    const struct {
        const char* Name;
        const WebAddress& From;
        RedirectScope Scope;
        const char* Location;
        std::string Refusal;
    } cases[] = {
        {"an interface address", remote, privateChain, "http://192.0.2.2/", local},
        {"its number form", remote, privateChain, "http://3221225986/", local},
        {"v4-mapped", remote, privateChain, "http://[::ffff:192.0.2.2]/", local},
        {"an IPv6 interface address", remote, privateChain, "http://[fd00::2]:631/", local},
        {"from this machine's own address", own, privateChain, "http://127.0.0.1/", ""},
        {"from a name that connected to this machine", remote, RedirectScope{ours, true, false}, "http://192.0.2.2/",
         ""},
        {"public chain to a private address", remote, publicChain, "http://192.168.1.1/", privateRefusal},
        {"public chain to link-local", remote, publicChain, "http://169.254.169.254/latest", privateRefusal},
        {"public chain to unique-local", remote, publicChain, "http://[fd12::1]/", privateRefusal},
        {"public chain to IPv6 link-local", remote, publicChain, "http://[fe80::1]/", privateRefusal},
        {"public chain to a public address", remote, publicChain, "http://192.0.2.3/", ""},
        {"private chain within the intranet", intranet, privateChain, "http://192.168.1.1/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RedirectChain chain;
        EXPECT_EQ(chain.Next(c.From, c.Location, c.Scope).Refusal, c.Refusal);
    }
}

TEST(RedirectChain, A303TurnsAPostIntoAGetWithoutBody) {
    const HttpRequestDef post = SyncRequest("http://s.org", "B", "form");
    const WebAddress target = ParseWebAddress("https://s.org/done");
    const HttpRequestDef after303 = RedirectedRequest(post, 303, target);
    EXPECT_EQ(after303.Method, "GET");
    EXPECT_EQ(after303.Body, "");
    EXPECT_EQ(after303.ExtraHeaders, "Cache-Control: no-cache\r\n");
    EXPECT_EQ(after303.Address, target);
    const HttpRequestDef after307 = RedirectedRequest(post, 307, target);
    EXPECT_EQ(after307.Method, "POST");
    EXPECT_EQ(after307.Body, "form");
    EXPECT_EQ(after307.ExtraHeaders, post.ExtraHeaders);
}

TEST(RedirectChain, CookiesAndBodiesStayWithTheirHost) {
    const HttpRequestDef feed = FeedRequest("http://Feeds.example.org/rss", "id=7");
    EXPECT_EQ(RedirectedRequest(feed, 301, ParseWebAddress("https://feeds.example.org./v2")).ExtraHeaders,
              "Cookie: id=7\r\n");
    EXPECT_EQ(RedirectedRequest(feed, 302, ParseWebAddress("http://cdn.example.org/rss")).ExtraHeaders, "");

    const HttpRequestDef post = SyncRequest("https://s.org", "B", "id=secret");
    const struct {
        int Status;
        const char* Target;
        bool Refused;
    } cases[] = {
        {307, "https://other.org/", true}, {308, "https://other.org/", true},  {301, "https://other.org/", true},
        {302, "https://other.org/", true}, {303, "https://other.org/", false}, {307, "https://S.org:8443/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Status) + " " + c.Target);
        EXPECT_EQ(RedirectResendsBodyElsewhere(post, c.Status, ParseWebAddress(c.Target)), c.Refused);
    }
    EXPECT_FALSE(RedirectResendsBodyElsewhere(feed, 307, ParseWebAddress("http://cdn.example.org/rss")));
}

TEST(FeedCookie, GoesBackOnlyToTheHostThatSetIt) {
    const FeedCookie cookie{"feeds.example.org", "id=7"};
    EXPECT_EQ(CookieFor("http://FEEDS.example.org:8080/other", cookie), "id=7");
    EXPECT_EQ(CookieFor("feeds.example.org/rss", cookie), "id=7");
    EXPECT_EQ(CookieFor("https://cdn.example.org/rss", cookie), "");
    EXPECT_EQ(CookieFor("http://example.org/", cookie), "");
    EXPECT_EQ(CookieFor("http://feeds.example.org/", FeedCookie{}), "");
    EXPECT_EQ(FeedHost("https://[::1]:8443/f"), "::1");
}

TEST(DecodeChunkedReply, BodiesAndBrokenFraming) {
    const struct {
        const char* Name;
        std::string Reply;
        bool Chunked, Broken;
        std::string Out;
    } cases[] = {
        {"two chunks",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nA: b\r\n\r\n4\r\n<rss\r\n3;x=y\r\n/>!\r\n0\r\n\r\n", true,
         false, "HTTP/1.1 200 OK\r\nA: b\r\n\r\n<rss/>!"},
        {"lone LFs and upper-case hex", "HTTP/1.1 200 OK\ntransfer-encoding:  Chunked \n\nA\n0123456789\n0\n", true,
         false, "HTTP/1.1 200 OK\n\n0123456789"},
        {"trailers after the last chunk",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nz\r\n0\r\nT: 1\r\n\r\n", true, false,
         "HTTP/1.1 200 OK\r\n\r\nz"},
        {"binary bytes pass", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n\0\n\r\n0\r\n\r\n"s, true,
         false, "HTTP/1.1 200 OK\r\n\r\n\0\n"s},
        {"cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc", true, true, ""},
        {"no last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n", true, true, ""},
        {"not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", true, true, ""},
        {"a 0x prefix is no size",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0x10\r\n0123456789abcdef\r\n0\r\n\r\n", true, true, ""},
        {"a blank before the extension",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2 ;a=b\r\nok\r\n0\r\n\r\n", true, false,
         "HTTP/1.1 200 OK\r\n\r\nok"},
        {"huge size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\nab", true, true, ""},
        {"not chunked", "HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\n1\r\n", false, false, ""},
        {"chunked named in the body only", "HTTP/1.0 200 OK\r\n\r\nTransfer-Encoding: chunked\r\n", false, false, ""},
        {"gzip, then chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", true, false,
         "HTTP/1.1 200 OK\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const DechunkedReplyDef r = DecodeChunkedReply(c.Reply);
        EXPECT_EQ(r.Chunked, c.Chunked);
        EXPECT_EQ(r.Broken, c.Broken);
        if (c.Chunked && !c.Broken) {
            EXPECT_EQ(r.Reply, c.Out);
        }
    }
}

namespace {

// The body compressed with zlib: windowBits 31 is gzip, 15 zlib, -15 raw deflate.
std::string Compressed(const std::string& body, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, body.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string Reply(const std::string& head, const std::string& body) {
    return "HTTP/1.1 200 OK\r\n" + head + "\r\n" + body;
}

std::string Length(size_t bytes) {
    return "Content-Length: " + std::to_string(bytes) + "\r\n";
}

} // namespace

TEST(FinishReply, WholeCutAndDecodedReplies) {
    using O = ReplyFramingDef::Outcome;
    const std::string feed = "<rss><channel><title>Caf\xc3\xa9</title></channel></rss>";
    const std::string gzip = Compressed(feed, 31);
    const std::string bomb = Compressed(std::string(3 * 1024 * 1024, 'a'), 31);
    const std::string decoded = Reply("Content-Type: text/xml\r\n", feed);
    const size_t limit = 1024 * 1024;
    const struct {
        const char* Name;
        std::string Reply;
        bool Secure, CloseNotice;
        O Outcome;
        std::string Out; // the reply as rewritten when Whole, else the error text
    } cases[] = {
        {"length met", Reply(Length(5), "hello"), false, false, O::Whole, Reply(Length(5), "hello")},
        {"length met over TLS without the notice", Reply(Length(5), "hello"), true, false, O::Whole,
         Reply(Length(5), "hello")},
        {"bytes past the length are dropped", Reply(Length(2), "hello"), false, false, O::Whole,
         Reply(Length(2), "he")},
        {"cut short of the length", Reply(Length(10), "hello"), true, true, O::Incomplete,
         "The reply ended after 5 of 10 bytes"},
        {"nothing of the body", Reply(Length(3), ""), false, false, O::Incomplete,
         "The reply ended after 0 of 3 bytes"},
        {"two lengths that differ", Reply(Length(5) + Length(4), "hello"), false, false, O::Broken,
         "Invalid Content-Length in the reply"},
        {"a length that is no number", Reply("Content-Length: 5x\r\n", "hello"), false, false, O::Broken,
         "Invalid Content-Length in the reply"},
        {"no length, plain: the close ends it", Reply("", "hello"), false, false, O::Whole, Reply("", "hello")},
        {"no length, TLS with the close notice", Reply("", "hello"), true, true, O::Whole, Reply("", "hello")},
        {"no length, TLS without the close notice", Reply("", "hello"), true, false, O::Incomplete,
         "The reply ended after 5 bytes without the secure connection's close notice"},
        {"TLS cut inside the head", "HTTP/1.1 200 OK\r\nContent-Le", true, false, O::Incomplete,
         "The reply ended after 27 bytes without the secure connection's close notice"},
        {"whole chunks over TLS without the notice", Reply("Transfer-Encoding: chunked\r\n", "5\r\nhello\r\n0\r\n\r\n"),
         true, false, O::Whole, Reply("", "hello")},
        {"a 304 has no body whatever its length says", "HTTP/1.1 304 Not Modified\r\nContent-Length: 90\r\n\r\n", true,
         false, O::Whole, "HTTP/1.1 304 Not Modified\r\nContent-Length: 90\r\n\r\n"},
        {"gzip", Reply("Content-Type: text/xml\r\nContent-Encoding: gzip\r\n" + Length(gzip.size()), gzip), false,
         false, O::Whole, decoded},
        {"x-gzip, chunked",
         Reply("Content-Type: text/xml\r\nTransfer-Encoding: chunked\r\nContent-Encoding: X-GZIP\r\n",
               [&] {
                   std::ostringstream chunks;
                   chunks << std::hex << 7 << "\r\n"
                          << gzip.substr(0, 7) << "\r\n"
                          << gzip.size() - 7 << "\r\n"
                          << gzip.substr(7) << "\r\n0\r\n\r\n";
                   return chunks.str();
               }()),
         true, false, O::Whole, decoded},
        {"deflate with the zlib wrapper",
         Reply("Content-Type: text/xml\r\nContent-Encoding: deflate\r\n", Compressed(feed, 15)), false, false, O::Whole,
         decoded},
        {"raw deflate", Reply("Content-Type: text/xml\r\nContent-Encoding: deflate\r\n", Compressed(feed, -15)), false,
         false, O::Whole, decoded},
        {"identity", Reply("Content-Encoding: identity\r\n" + Length(5), "hello"), false, false, O::Whole,
         Reply("", "hello")},
        {"gzip cut inside the stream", Reply("Content-Encoding: gzip\r\n", gzip.substr(0, gzip.size() / 2)), false,
         false, O::Broken, "Broken compressed reply (gzip)"},
        {"gzip that is not", Reply("Content-Encoding: gzip\r\n", feed), false, false, O::Broken,
         "Broken compressed reply (gzip)"},
        {"another coding", Reply("Content-Encoding: br\r\n", "\x1b\x03"), false, false, O::Broken,
         "The reply is compressed with br, which is not supported"},
        {"gzip that grows past the limit", Reply("Content-Encoding: gzip\r\n", bomb), false, false, O::TooLarge,
         "Reply too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string reply = c.Reply;
        const ReplyFramingDef r = FinishReply(reply, {c.Secure, c.CloseNotice, limit});
        EXPECT_EQ(r.Result, c.Outcome);
        EXPECT_EQ(c.Outcome == O::Whole ? reply : r.Error, c.Out);
    }
}

} // namespace vorda
