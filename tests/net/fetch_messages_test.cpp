#include "net/FetchMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorda {

namespace {

FetchOrder SampleOrder() {
    FetchOrder order;
    order.Request.Method = "POST";
    order.Request.Address = ParseWebAddress("https://[::1]:8443/version/?a=1&b=%20");
    order.Request.ExtraHeaders = "Content-Type: text/plain\r\n";
    order.Request.Body = std::string("line\n12:colon\0zero", 18);
    order.Connection.ProxyHost = "proxy.example";
    order.Connection.ProxyPort = 3128;
    order.Connection.ProxyUser = "user";
    order.Connection.ProxyPassword = "pa ss:wo\nrd";
    order.Connection.ProxyEnabled = true;
    order.Connection.ProxyAuto = false;
    return order;
}

TEST(FetchMessages, AnOrderReadsBackAsWritten) {
    const FetchOrder order = SampleOrder();
    const std::optional<FetchOrder> read = DecodeFetchOrder(EncodeFetchOrder(order));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Request.Method, order.Request.Method);
    EXPECT_EQ(read->Request.Address, order.Request.Address);
    EXPECT_EQ(read->Request.ExtraHeaders, order.Request.ExtraHeaders);
    EXPECT_EQ(read->Request.Body, order.Request.Body);
    EXPECT_EQ(read->Connection.ProxyHost, "proxy.example");
    EXPECT_EQ(read->Connection.ProxyPort, 3128);
    EXPECT_EQ(read->Connection.ProxyUser, "user");
    EXPECT_EQ(read->Connection.ProxyPassword, "pa ss:wo\nrd");
    EXPECT_TRUE(read->Connection.ProxyEnabled);
    EXPECT_FALSE(read->Connection.ProxyAuto);
}

TEST(FetchMessages, AnythingButOneWholeOrderIsRefused) {
    const std::string good = EncodeFetchOrder(SampleOrder());
    FetchOrder badAddress = SampleOrder();
    badAddress.Request.Address = ParseWebAddress("http://host/a\r\nb");
    std::string otherTag = good;
    otherTag.replace(otherTag.find("vorda-fetch 1"), 13, "vorda-fetch 2");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 3)},
        {"one field missing", good.substr(0, good.rfind("4:"))},
        {"trailing bytes", good + "x"},
        {"another version", otherTag},
        {"length too long", "99999999999:" + good},
        {"no newline after a field", "13:vorda-fetch 1x"},
        {"unusable address", EncodeFetchOrder(badAddress)},
    };
    for (const auto& [name, text] : cases)
        EXPECT_FALSE(DecodeFetchOrder(text)) << name;
}

TEST(FetchMessages, EventsArriveWholeHoweverTheBytesAreSplit) {
    const std::vector<FetchEvent> sent = {
        {FetchEvent::Kind::Connected, 0, 0, {}},
        {FetchEvent::Kind::Finished, 0, 0, std::string("HTTP/1.0 200 OK\r\n\r\n3:x\n\0", 24)},
        {FetchEvent::Kind::Failed, 5, 1001, "Timeout"},
        {FetchEvent::Kind::Refused, 0, 0, "Bad host"},
    };
    std::string stream;
    for (const FetchEvent& event : sent)
        stream += EncodeFetchEvent(event);
    std::string buffer;
    std::vector<FetchEvent> got;
    for (char byte : stream) { // one byte at a time: the worst split there is
        buffer += byte;
        FetchEvent event;
        FetchRead read;
        while ((read = TakeFetchEvent(buffer, event, 1024)) == FetchRead::Event)
            got.push_back(event);
        ASSERT_EQ(read, FetchRead::Incomplete);
    }
    EXPECT_TRUE(buffer.empty());
    ASSERT_EQ(got.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(got[i].What, sent[i].What) << i;
        EXPECT_EQ(got[i].Stage, sent[i].Stage) << i;
        EXPECT_EQ(got[i].Code, sent[i].Code) << i;
        EXPECT_EQ(got[i].Text, sent[i].Text) << i;
    }
}

TEST(FetchMessages, OutputThatIsNoEventIsBroken) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"unknown kind", "5:hello\n1:0\n1:0\n0:\n"},
        {"not a number", "6:failed\n1:x\n1:0\n0:\n"},
        {"length without digits", ":x\n"},
        {"letters for a length", "abcdefghijkl"},
        {"field larger than allowed", "6:failed\n1:0\n1:0\n2000:"},
        {"missing newline", "9:connectedX"},
    };
    for (const auto& [name, text] : cases) {
        std::string buffer = text;
        FetchEvent event;
        EXPECT_EQ(TakeFetchEvent(buffer, event, 1024), FetchRead::Broken) << name;
    }
}

} // namespace

} // namespace vorda
