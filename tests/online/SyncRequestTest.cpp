// The bytes the "Vorda Sync" dialog sends, for each action, directly and through a proxy.
#include "online/SyncRequest.h"
#include "net/HttpRequest.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

// The delimiter in the body is the boundary of the Content-Type header with two hyphens in front.
// It is spelled out here, so a change of kSyncBoundary alone makes the comparisons fail.
const std::string Boundary = "--229347423003998823348852\r\n";

// Each field closes with the delimiter that opens the next one, so fields can be joined directly
// after a single leading Boundary.
std::string Field(const std::string& name, const std::string& value) {
    return "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n" + Boundary;
}

// hostOrLogin is a whole header line with its line end, or empty for none. The order of the lines
// counts, since the request is compared as one string.
std::string Head(const std::string& requestLine, const std::string& hostOrLogin, size_t length) {
    return requestLine + hostOrLogin + "Cache-Control: no-cache\r\nContent-Length: " + std::to_string(length) +
           "\r\nContent-Type: multipart/form-data; boundary=229347423003998823348852\r\nUser-Agent: Vorda/1.89 "
           "(www.vorda.example)\r\n\r\n";
}

} // namespace

TEST(SyncRequest, BodyOfEachActionEndsWithAPlainDelimiter) {
    const std::string file = "City  \"Home\" 1.000 0 0 0 0 0 0\nNew \"Large\"\nEnd\n";
    const std::string start = Boundary + Field("version", "1.89") + Field("serial", "1234567812345678");
    const struct {
        SyncAction Action;
        std::string Expected;
    } cases[] = {
        {SyncAction::Check, start + Field("check", "myid")},
        {SyncAction::Get, start + Field("get", "myid")},
        {SyncAction::Put, start + Field("put", "myid") +
                              "Content-Disposition: form-data; name=\"file\"; filename=\"vorda.ini\"\r\n"
                              "Content-Type: application/octet-stream\r\n\r\n" +
                              file + "\r\n" + Boundary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Action));
        // The file text is passed for all three actions, but only Put may send it.
        const std::string body = SyncRequestBody(c.Action, "1234567812345678", "myid", file);
        EXPECT_EQ(body, c.Expected);
        EXPECT_FALSE(body.ends_with("--\r\n")) << "no closing \"--\" after the last boundary";
    }
}

TEST(SyncRequest, WholeRequestDirectAndThroughAProxy) {
    const std::string body = SyncRequestBody(SyncAction::Check, "1234567812345678", "myid", "");
    const HttpRequestDef request = SyncRequest("http://service.vorda.example", kSyncBoundary, body);
    const std::string agent = "Vorda/1.89 (www.vorda.example)";
    // The origin form names only the path, so the server's name has to come in the Host line.
    EXPECT_EQ(BuildRequest(request, RequestForm::Origin, {}, agent),
              Head("POST / HTTP/1.0\r\n", "Host: service.vorda.example\r\n", body.size()) + body);
    // In the absolute form the request line carries the whole address and the Host line is left
    // out. The login is "user:pw" in Base64, which gives dXNlcjpwdw==.
    EXPECT_EQ(BuildRequest(request, RequestForm::Absolute, {"user", "pw"}, agent),
              Head("POST http://service.vorda.example/ HTTP/1.0\r\n", "Proxy-Authorization: Basic dXNlcjpwdw==\r\n",
                   body.size()) +
                  body);
    // An empty login leaves the Proxy-Authorization line out altogether instead of sending it
    // without a value.
    EXPECT_EQ(BuildRequest(request, RequestForm::Absolute, {}, agent),
              Head("POST http://service.vorda.example/ HTTP/1.0\r\n", "", body.size()) + body);

    // The service address is https unless it says http; a port other than the scheme's shows in the Host line.
    EXPECT_TRUE(SyncRequest("service.vorda.example", kSyncBoundary, body).Address.Secure());
    // The default port of http is 80, so 8080 has to be named.
    EXPECT_EQ(BuildRequest(SyncRequest("http://127.0.0.1:8080", kSyncBoundary, body), RequestForm::Origin, {}, agent),
              Head("POST / HTTP/1.0\r\n", "Host: 127.0.0.1:8080\r\n", body.size()) + body);
}

} // namespace vorda
