#include "net/Base64.h"
#include "net/Endpoints.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace std::string_literals;

TEST(Base64, EncodesWithPaddingAndStopsAtNul) {
    const struct {
        std::string in, out;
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
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Base64Encode(c.in), c.out);
    }
}

TEST(SplitHostPort, TakesAValidTrailingPortOnly) {
    const struct {
        const char* in;
        HostPort out;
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
        SCOPED_TRACE(c.in);
        EXPECT_EQ(SplitHostPort(c.in, 80), c.out);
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

TEST(FeedAddress, DropsSchemeAnyCaseAndKeepsHostCase) {
    const struct {
        const char* in;
        FeedAddress out;
    } cases[] = {
        {"http://News.Example.org/news/rss.xml", {"News.Example.org", "/news/rss.xml"}},
        {"HTTP://a.org/x?y=1", {"a.org", "/x?y=1"}},
        {"a.org/", {"a.org", "/"}},
        {"a.org", {"a.org", ""}},
        {"http://a.org:8080/f", {"a.org:8080", "/f"}},
        {"https://a.org/f", {"https:", "//a.org/f"}},
        {"/relative", {"", "/relative"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(SplitFeedAddress(c.in), c.out);
    }
}

struct RequestCase {
    const char* name;
    HttpRequestDef request;
    bool viaProxy;
    ProxyLogin login;
    std::string expected;
};

TEST(BuildRequest, DirectAndProxyFormsOfEveryClient) {
    const std::string ua = "Vorda/1.89 (www.vorda.example)";
    const std::string uaLine = "User-Agent: " + ua + "\r\n\r\n";
    const RequestCase cases[] = {
        {"feed direct",
         FeedRequest("http://News.Example.org/news/rss.xml", ""),
         false,
         {"u", "p"},
         "GET /news/rss.xml HTTP/1.0\r\nHost: News.Example.org\r\n" + uaLine},
        {"feed without path", FeedRequest("a.org", ""), false, {}, "GET  HTTP/1.0\r\nHost: a.org\r\n" + uaLine},
        {"feed with cookie",
         FeedRequest("a.org/f", "id=7; path=/"),
         false,
         {},
         "GET /f HTTP/1.0\r\nHost: a.org\r\nCookie: id=7; path=/\r\n" + uaLine},
        {"feed via proxy",
         FeedRequest("http://a.org/f", "c=1"),
         true,
         {"Aladdin", "open sesame"},
         "GET http://a.org/f HTTP/1.0\r\nProxy-Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"
         "Cookie: c=1\r\n" +
             uaLine},
        {"proxy, empty password keeps the colon",
         FeedRequest("a.org/f", ""),
         true,
         {"user", ""},
         "GET a.org/f HTTP/1.0\r\nProxy-Authorization: Basic dXNlcjo=\r\n" + uaLine},
        {"proxy, no user sends no credentials",
         FeedRequest("a.org/f", ""),
         true,
         {"", "secret"},
         "GET a.org/f HTTP/1.0\r\n" + uaLine},
        {"rates direct",
         RatesRequest("www.ecb.europa.eu", "GET", "/stats/eurofxref/eurofxref-daily.xml", ""),
         false,
         {},
         "GET /stats/eurofxref/eurofxref-daily.xml HTTP/1.0\r\nHost: www.ecb.europa.eu\r\nContent-Type: "
         "text/xml\r\nSOAPAction: \"\"\r\nContent-Length: 0\r\n" +
             uaLine},
        {"rates via proxy",
         RatesRequest("r.org", "GET", "/x.xml", "ab"),
         true,
         {"u", "p"},
         "GET http://r.org/x.xml HTTP/1.0\r\nProxy-Authorization: Basic dTpw\r\nContent-Type: text/xml\r\n"
         "SOAPAction: \"\"\r\nContent-Length: 2\r\n" +
             uaLine + "ab"},
        {"sync direct",
         SyncRequest("s.org:81", "XyZ", "--XyZ\r\nbody"),
         false,
         {},
         "POST / HTTP/1.0\r\nHost: s.org:81\r\nCache-Control: no-cache\r\nContent-Length: 11\r\n"
         "Content-Type: multipart/form-data; boundary=XyZ\r\n" +
             uaLine + "--XyZ\r\nbody"},
        {"sync via proxy",
         SyncRequest("s.org", "B", ""),
         true,
         {},
         "POST http://s.org/ HTTP/1.0\r\nCache-Control: "
         "no-cache\r\nContent-Length: 0\r\nContent-Type: "
         "multipart/form-data; boundary=B\r\n" +
             uaLine},
        {"update direct",
         UpdateRequest("s.org", "/version/?ver=1.89&sid=1&rid=2&dat=3"),
         false,
         {},
         "GET /version/?ver=1.89&sid=1&rid=2&dat=3 HTTP/1.0\r\nHost: s.org\r\n" + uaLine},
        {"update via proxy",
         UpdateRequest("s.org", "/version/?ver=1.89"),
         true,
         {"u", "p"},
         "GET http://s.org/version/?ver=1.89 HTTP/1.0\r\nProxy-Authorization: Basic dTpw\r\n" + uaLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildRequest(c.request, c.viaProxy, c.login, ua), c.expected);
    }
}

TEST(ReadFeedReply, StatusHeadersAndBody) {
    using O = FeedReplyDef::Outcome;
    const struct {
        const char* name;
        std::string reply;
        O outcome;
        int status;
        std::string error;
        std::optional<std::string> location, cookie;
        std::string body;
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
        {"301 is not followed",
         "HTTP/1.0 301 Moved Permanently\r\nLocation: http://b.org/\r\n\r\n",
         O::Failed,
         301,
         "301 Moved Permanently",
         "http://b.org/",
         {},
         ""},
        {"404", "HTTP/1.0 404 Not Found\r\n\r\nmissing", O::Failed, 404, "404 Not Found", {}, {}, "missing"},
        {"last Set-Cookie wins",
         "HTTP/1.0 200 OK\r\nSet-Cookie: a=1\r\nset-cookie:  b=2; path=/ \r\n\r\nx",
         O::Ok,
         200,
         "",
         {},
         "b=2; path=/",
         "x"},
        {"NUL ends the text", "HTTP/1.0 200 OK\r\n\r\nab\0cd"s, O::Ok, 200, "", {}, {}, "ab"},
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
        SCOPED_TRACE(c.name);
        const FeedReplyDef r = ReadFeedReply(c.reply);
        EXPECT_EQ(r.Result, c.outcome);
        EXPECT_EQ(r.Status, c.status);
        if (c.outcome == O::Failed) {
            EXPECT_EQ(r.ErrorText, c.error);
        }
        EXPECT_EQ(r.Location, c.location);
        EXPECT_EQ(r.Cookie, c.cookie);
        EXPECT_EQ(r.Body, c.body);
    }
}

TEST(ReplyBodies, RatesAndBlankLineRules) {
    const struct {
        const char* name;
        std::string reply;
        std::string rates, blankLine;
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
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RatesReplyBody(c.reply), c.rates);
        EXPECT_EQ(BlankLineReplyBody(c.reply), c.blankLine);
    }
    // The update check keeps bytes after a NUL; the text clients stop there.
    const std::string binary = "HTTP/1.0 200 OK\r\n\r\nMZ\0\x01"s;
    EXPECT_EQ(BlankLineReplyBody(binary), "MZ\0\x01"s);
    EXPECT_EQ(BlankLineReplyBody(UntilNul(binary)), "MZ");
    EXPECT_EQ(RatesReplyBody(binary), "MZ");
}
