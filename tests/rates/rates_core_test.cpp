/*
 * Feeds the rate list hand-made HTTP replies and a fixed clock, then checks which records it holds
 * and when it would fetch again. The path followed is the program's own: StartFetch decides
 * whether a fetch is due, ReadReply parses the whole reply, head included, and FindRate or Records
 * shows what was stored. The time of the last complete fetch lives outside the list, in a variable
 * the test passes in, so a test can see whether a reply counted as complete. The remaining tests
 * cover the text-to-number and text-to-date readers, the request that is sent, and the table of
 * currency names.
 */
#include "rates/CurrencyTable.h"
#include "rates/RateList.h"
#include "rates/RateReader.h"
#include "rates/RateSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vorda {

namespace {

// Time is passed in as seconds, so limits such as 43199 against 43200 can be tested to the second
// without waiting or reading the real clock.
constexpr int64_t Now = 1'800'000'000;

// Binary mode keeps the line ends as they are in the file. If the file can't be opened the result
// is an empty string, which shows up later as a wrong record count rather than as an error here.
std::string DailyFile() {
    std::ifstream in(VORDA_SOURCE_DIR "/tests/rates/data/eurofxref-daily.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The head must end with the CRLF of its last header line; the CRLF added here then makes the
// blank line that separates head and body.
std::string Reply(const std::string& body, const std::string& head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n") {
    return head + "\r\n" + body;
}

struct RatesFixture : testing::Test {
    // Must stay declared before Rates: members are initialised in this order, and the list keeps
    // working on this variable, reading it in StartFetch and setting it in ReadReply.
    int64_t LastFetch = 0;
    RateList Rates{LastFetch};

    // Keeps the order of the list, where a newly stored pair goes to the front, so comparing the
    // result also checks the order of storing.
    std::vector<std::string> Currencies() const {
        std::vector<std::string> codes;
        for (const RateDef& record : Rates.Records()) {
            codes.push_back(record.Base + "/" + record.Currency);
        }
        return codes;
    }
};

} // namespace

TEST_F(RatesFixture, StartFetchKeepsRatesHalfADayAndRetriesAfterAMinute) {
    // Two limits are at work. Stored rates last 43200 seconds: at an age of 43199 nothing starts,
    // at 43200 a fetch does. An attempt blocks the next one for 60 seconds: 59 is too soon, 60 is
    // enough. A start sets LastAttempt to Now but leaves LastFetch alone, since only a complete
    // reply may move that. A time lying in the future is pulled back to Now, and that call starts
    // nothing.
    const struct {
        const char* What;
        bool Stored;
        int64_t LastFetch, LastAttempt;
        bool Fetching;
        bool Starts;
        int64_t LastFetchAfter, LastAttemptAfter;
    } cases[] = {
        {"fresh rates", true, Now - 43199, 0, false, false, Now - 43199, 0},
        {"half a day old", true, Now - 43200, 0, false, true, Now - 43200, Now},
        {"fetch running", false, 0, 0, true, false, 0, 0},
        {"empty list ignores the last fetch", false, Now, Now - 60, false, true, Now, Now},
        {"too soon after an attempt", false, 0, Now - 59, false, false, 0, Now - 59},
        {"old rates, too soon after an attempt", true, Now - 50000, Now - 30, false, false, Now - 50000, Now - 30},
        {"clock went back past the fetch", true, Now + 5000, 0, false, false, Now, 0},
        {"clock went back past the attempt", false, 0, Now + 5000, false, false, 0, Now},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        int64_t fetched = c.LastFetch;
        RateList list(fetched);
        // The age of the last fetch counts only while the list holds a rate. With an empty list,
        // LastFetch equal to Now doesn't hold back a fetch.
        if (c.Stored) {
            list.StoreRate("EUR", "USD", 1.3f, DateTime(46000));
        }
        list.LastAttempt = c.LastAttempt;
        EXPECT_EQ(list.StartFetch(Now, c.Fetching), c.Starts);
        EXPECT_EQ(fetched, c.LastFetchAfter);
        EXPECT_EQ(list.LastAttempt, c.LastAttemptAfter);
    }
}

TEST_F(RatesFixture, AClockThatWentBackStillFetchesHalfADayLater) {
    Rates.StoreRate("EUR", "USD", 1.3f, DateTime(46000));
    // The first call pulls LastFetch back from Now + 100000 to Now, so the half day is counted
    // from there and ends at Now + 43200. Left in the future, it would hold back fetches until Now
    // + 143200.
    LastFetch = Now + 100000;
    EXPECT_FALSE(Rates.StartFetch(Now, false));
    EXPECT_FALSE(Rates.StartFetch(Now + 43199, false));
    EXPECT_TRUE(Rates.StartFetch(Now + 43200, false));
}

TEST_F(RatesFixture, TheDailyFileGivesOneEuroRecordPerCurrencyAndEuroItself) {
    ASSERT_TRUE(Rates.StartFetch(Now, false));
    Rates.ReadReply(Reply(DailyFile()), Now);
    EXPECT_EQ(LastFetch, Now);
    const std::vector<std::string> codes = Currencies();
    // ASSERT rather than EXPECT, because front() and back() below are undefined on an empty
    // vector.
    ASSERT_EQ(codes.size(), 31u);
    EXPECT_EQ(codes.front(), "EUR/ZAR") << "the last one stored heads the list";
    // The euro's own record is at the back because it is stored first, before the currencies of
    // the day.
    EXPECT_EQ(codes.back(), "EUR/EUR");
    const DateTime day = EncodeDate(2026, 12, 21);
    for (const RateDef& record : Rates.Records()) {
        EXPECT_EQ(record.Base, "EUR");
        EXPECT_EQ(record.Date, day) << record.Currency;
    }
    EXPECT_EQ(Rates.FindRate("EUR", "EUR")->Rate, 1.0f);
    // Exact comparison of floats works because the literal and the parsed text must both round to
    // the same nearest float; a reader that lost precision on the way would fail here.
    EXPECT_EQ(Rates.FindRate("EUR", "USD")->Rate, 1.0921f);
    EXPECT_EQ(Rates.FindRate("EUR", "IDR")->Rate, 17654.21f);
    EXPECT_TRUE(Rates.Log().empty());

    // The next day's file overwrites every record in place.
    std::string next = DailyFile();
    // Only the first occurrence is changed, and the replacement has the same length. Were the text
    // missing from the data file, find would return npos and replace would throw
    // std::out_of_range.
    next.replace(next.find("2026-12-21"), 10, "2026-12-22");
    next.replace(next.find("1.0921"), 6, "1.1000");
    Rates.ReadReply(Reply(next), Now + 43200);
    // Equal lists mean that storing a known pair neither adds a second record nor moves the old
    // one to the front.
    EXPECT_EQ(Currencies(), codes);
    EXPECT_EQ(Rates.FindRate("EUR", "USD")->Rate, 1.1f);
    // A DateTime counts in days, so adding 1 gives the next day.
    EXPECT_EQ(Rates.FindRate("EUR", "JPY")->Date, day + 1);
    EXPECT_EQ(LastFetch, Now + 43200);
}

TEST_F(RatesFixture, LookupsCompareLetterCase) {
    Rates.StoreRate("eur", "usd", 1.3f, DateTime(46000));
    EXPECT_NE(Rates.FindRate("eur", "usd"), nullptr);
    EXPECT_EQ(Rates.FindRate("EUR", "USD"), nullptr);
    // Base and currency must both match: here the currency agrees with the stored pair and the
    // base alone differs.
    EXPECT_EQ(Rates.FindRate("EUR", "usd"), nullptr);
    Rates.StoreRate("EUR", "USD", 1.25f, DateTime(46001));
    ASSERT_NE(Rates.FindRate("EUR", "USD"), nullptr);
    EXPECT_EQ(Rates.FindRate("EUR", "USD")->Rate, 1.25f);
    EXPECT_EQ(Rates.FindRate("EUR", "USD")->Date, DateTime(46001));
}

TEST_F(RatesFixture, RepliesWithoutRatesStoreNothingAndLeaveTheFetchTime) {
    // Log holds the last line expected. Replies that fail to parse as XML leave a message, while
    // well-formed documents without rates, the 301 reply and the empty reply leave none.
    const struct {
        const char* What;
        std::string Reply;
        std::string Log; // "" when nothing is logged
    } cases[] = {
        {"a 301 head",
         "HTTP/1.1 301 Moved Permanently\r\nServer: nginx\r\nLocation: https://Rates.example/daily.xml\r\n"
         "Content-Type: text/html\r\n\r\n<html>\r\n<head><title>301 Moved Permanently</title></head>\r\n"
         "<body>\r\n<center><h1>301 Moved Permanently</h1></center>\r\n<hr><center>nginx</center>\r\n</body>\r\n"
         "</html>\r\n",
         ""},
        {"an HTML error page",
         Reply("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>503 Service Unavailable</title>"
               "</head><body><p>Try again later.</p><hr noshade></body></html>\n",
               "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/html\r\n"),
         "Disconnect Error: Too many attributes"},
        {"not XML", Reply("<?php echo 1; ?>"), "Disconnect Error: Not XML document"},
        {"an empty reply", "", ""},
        {"a document of another kind", Reply("<rss><channel><Cube time='2026-12-21'/></channel></rss>"), ""},
        {"an envelope without cubes", Reply("<gesmes:Envelope><gesmes:subject>x</gesmes:subject></gesmes:Envelope>"),
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Neither 0 nor Now, so a reset as well as an update of the fetch time would be noticed.
        int64_t fetched = 7;
        RateList list(fetched);
        list.ReadReply(c.Reply, Now);
        EXPECT_TRUE(list.Empty());
        EXPECT_EQ(fetched, 7);
        EXPECT_EQ(list.Log().empty() ? "" : list.Log().back(), c.Log);
    }
}

TEST_F(RatesFixture, ABrokenEntryEndsTheReadingAndKeepsWhatCameBefore) {
    // Codes are listed newest first. In the first case the day's time brings EUR/EUR, then USD is
    // stored, JPY without a rate stops the reading, and GBP after it is not reached. The
    // impossible day fails before EUR/EUR is stored, so that list stays empty. A missing currency
    // doesn't stop the reading; its rate is kept under an empty code. Element names compare letter
    // case, so the lower-case cube is passed over like the Note.
    const struct {
        const char* What;
        const char* Cubes;
        std::vector<std::string> Codes;
        bool Complete;
    } cases[] = {
        {"entry without a rate",
         "<Cube time='2026-12-21'><Cube currency='USD' rate='1.3'/><Cube currency='JPY'/><Cube currency='GBP' "
         "rate='0.8'/></Cube>",
         {"EUR/USD", "EUR/EUR"},
         false},
        {"rate in a German hand",
         "<Cube time='2026-12-21'><Cube currency='USD' rate='1,3'/></Cube>",
         {"EUR/EUR"},
         false},
        {"second day without a time",
         "<Cube time='2026-12-21'><Cube currency='USD' rate='1.3'/></Cube><Cube><Cube currency='JPY' "
         "rate='110'/></Cube>",
         {"EUR/USD", "EUR/EUR"},
         false},
        {"impossible day", "<Cube time='2026-02-30'><Cube currency='USD' rate='1.3'/></Cube>", {}, false},
        {"entry without a currency", "<Cube time='2026-12-21'><Cube rate='2'/></Cube>", {"EUR/", "EUR/EUR"}, true},
        {"other children of the outer cube are passed over",
         "<cube time='2026-12-21'/><Note/><Cube time=\"2026-12-20\"><Cube currency=\"USD\" rate=\"1.3\"/></Cube>",
         {"EUR/USD", "EUR/EUR"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        int64_t fetched = 7;
        RateList list(fetched);
        list.ReadReply(Reply(std::string("<gesmes:Envelope><Cube>") + c.Cubes + "</Cube></gesmes:Envelope>"), Now);
        std::vector<std::string> codes;
        for (const RateDef& record : list.Records()) {
            codes.push_back(record.Base + "/" + record.Currency);
        }
        EXPECT_EQ(codes, c.Codes);
        // After a broken entry the fetch time keeps its old value although some rates were stored,
        // so those rates still count as old and the next fetch isn't put off by half a day.
        EXPECT_EQ(fetched, c.Complete ? Now : 7);
    }
}

namespace {

// The noon-rate reply: the data set travels as escaped text in the SOAP body.
std::string SoapReply(const std::string& series) {
    std::string inner = "<?xml version=\"1.0\"?><frbny:DataSet>" + series + "</frbny:DataSet>";
    std::string escaped;
    // Ampersands are not escaped, so a series passed in must not contain one. The inner text is an
    // XML document with its own declaration, which has to be parsed a second time after the outer
    // one is unescaped.
    for (char c : inner) {
        escaped += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : std::string(1, c);
    }
    return Reply("<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"s\"><soapenv:Body>"
                 "<ns1:getAllLatestNoonRatesResponse><ns1:getAllLatestNoonRatesReturn>" +
                 escaped +
                 "</ns1:getAllLatestNoonRatesReturn></ns1:getAllLatestNoonRatesResponse></soapenv:Body>"
                 "</soapenv:Envelope>");
}

// The unit is the whole attribute, such as UNIT="JPY", so an empty string makes a series without
// that attribute. An empty day leaves out the TIME_PERIOD element altogether.
std::string Series(const std::string& unit, const std::string& code, const std::string& value, const std::string& day) {
    return "<frbny:Series " + unit + "><frbny:Key><frbny:CURR>" + code + "</frbny:CURR></frbny:Key><frbny:Obs>" +
           (day.empty() ? "" : "<frbny:TIME_PERIOD>" + day + "</frbny:TIME_PERIOD>") + "<frbny:OBS_VALUE>" + value +
           "</frbny:OBS_VALUE></frbny:Obs></frbny:Series>";
}

} // namespace

TEST_F(RatesFixture, TheSoapReplyStoresAgainstTheDollar) {
    Rates.ReadReply(
        SoapReply(Series("UNIT=\"USD\"", "EUR", "1.25", "2026-12-18") + Series("UNIT=\"JPY\"", "USD", "110.5", "")),
        Now);
    // The dollar's own record is stored after the last series, so it heads the list, unlike
    // EUR/EUR in the daily file, which comes first and ends up at the back.
    EXPECT_EQ(Currencies(), (std::vector<std::string>{"USD/USD", "USD/JPY", "USD/EUR"}));
    const RateDef* euro = Rates.FindRate("USD", "EUR");
    ASSERT_NE(euro, nullptr);
    // A unit of USD gives dollars for one euro, so the inverse is stored: 1 / 1.25 = 0.8. The yen
    // series already gives yen for one dollar, and 110.5 is stored unchanged.
    EXPECT_EQ(euro->Rate, 0.8f);
    EXPECT_EQ(Rates.FindRate("USD", "JPY")->Rate, 110.5f);
    EXPECT_EQ(Rates.FindRate("USD", "JPY")->Date, EncodeDate(2026, 12, 18)) << "the date carries over";
    EXPECT_EQ(Rates.FindRate("USD", "USD")->Date, EncodeDate(2026, 12, 18));
    EXPECT_EQ(LastFetch, Now);
    EXPECT_EQ(Rates.FindRate("EUR", "JPY"), nullptr) << "the tiles look up rates against the euro only";

    int64_t fetched = 7;
    RateList broken(fetched);
    broken.ReadReply(SoapReply(Series("UNIT=\"USD\"", "EUR", "1.25", "2026-12-18") + Series("", "GBP", "0.7", "")),
                     Now);
    EXPECT_EQ(broken.FindRate("USD", "EUR")->Rate, 0.8f);
    // The dollar's own record is missing because the reading stopped before the end, where it
    // would have been added.
    EXPECT_EQ(broken.FindRate("USD", "USD"), nullptr);
    EXPECT_EQ(fetched, 7) << "a series without a unit ends the reading";
    broken.ReadReply(SoapReply(Series("UNIT=\"usd\"", "CHF", "0", "2026-12-18")), Now);
    EXPECT_EQ(broken.FindRate("USD", "CHF"), nullptr) << "a zero rate has no inverse";
    // The fault is in the escaped inner document, while the outer envelope is well formed; its
    // message still arrives in the same log.
    broken.ReadReply(SoapReply("<frbny:Series UNIT=\"USD\"><broken x=1/></frbny:Series>"), Now);
    EXPECT_EQ(broken.Log().back(), "Disconnect Error: Bad tag value");
}

TEST(RateNumbers, ReadTheSameInEveryLocale) {
    // The whole text must be a number, apart from blanks around it: "1,0921" gives no value rather
    // than 1. Words and hexadecimal forms that strtof would take are refused, and so is 1e39,
    // which is beyond the largest float of about 3.4e38.
    const struct {
        const char* Text;
        std::optional<float> Value;
    } numbers[] = {
        {"1.0921", 1.0921f}, {" 162.07\t", 162.07f}, {"+2", 2.0f}, {"-0.5", -0.5f}, {".25", 0.25f}, {"1e3", 1000.0f},
        {"1,0921", {}},      {"10921.", 10921.0f},   {"", {}},     {"1.5x", {}},    {"inf", {}},    {"nan", {}},
        {"1e39", {}},        {"0x10", {}},           {"- 1", {}},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReadRateNumber(c.Text), c.Value);
    }
    // Three numbers joined by hyphens are needed, with or without leading zeros, and blanks may
    // precede them. Text after the day is ignored, as in "2026-12-21T12:00". A year too large for
    // 32 bits gives no date instead of wrapping round to some other year.
    const struct {
        const char* Text;
        std::optional<DateTime> Date;
    } dates[] = {
        {"2026-12-21", EncodeDate(2026, 12, 21)},
        {"2026-3-4", EncodeDate(2026, 3, 4)},
        {" 2026- 03- 04", EncodeDate(2026, 3, 4)},
        {"2026-12-21T12:00", EncodeDate(2026, 12, 21)},
        {"2026-13-01", {}},
        {"2026/12/21", {}},
        {"2026-12", {}},
        {"", {}},
        {"99999999999-1-1", {}},
    };
    for (const auto& c : dates) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReadRateDate(c.Text), c.Date);
    }
}

TEST(RateSource, TheDailyFileOverHttpsUnlessTheHostSaysOtherwise) {
    const struct {
        const char* Host;
        const char* Address;
    } cases[] = {
        {"www.ecb.europa.eu", "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"},
        {"127.0.0.1:8443", "https://127.0.0.1:8443/stats/eurofxref/eurofxref-daily.xml"},
        {"HTTP://127.0.0.1:8080", "http://127.0.0.1:8080/stats/eurofxref/eurofxref-daily.xml"},
    };
    for (const auto& c : cases) {
        ::setenv("VORDA_RATES_HOST", c.Host, 1);
        // The environment is read again on each call; a value remembered from the first case would
        // fail the second.
        EXPECT_EQ(RatesFetchRequest().Address.Text(), c.Address);
    }
    ::unsetenv("VORDA_RATES_HOST");
    EXPECT_EQ(RatesFetchRequest().Address.Text(), "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml");

    const HttpRequestDef request = RatesFetchRequest();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.ExtraHeaders, "Content-Type: text/xml\r\nSOAPAction: \"\"\r\nContent-Length: 0\r\n");
    EXPECT_EQ(request.Body, "");
}

TEST(CurrencyTable, EntriesInCodeOrderWithTheirNames) {
    ASSERT_EQ(kCurrencies.size(), 178u);
    EXPECT_STREQ(kCurrencies.front(), "AED - UAE Dirham");
    EXPECT_STREQ(kCurrencies.back(), "ZWD - Zimbabwe Dollar");
    // Strictly rising codes rule out duplicates as well as wrong order, so a new entry has to go
    // in its alphabetical place.
    for (std::size_t k = 1; k < kCurrencies.size(); ++k) {
        EXPECT_LT(std::string_view(kCurrencies[k - 1]).substr(0, 3), std::string_view(kCurrencies[k]).substr(0, 3));
        // Three letters of code and three characters of separator make 6, so a longer entry has at
        // least one character of name.
        EXPECT_GT(std::string_view(kCurrencies[k]).size(), 6u) << kCurrencies[k];
        EXPECT_EQ(std::string_view(kCurrencies[k]).substr(3, 3), " - ") << kCurrencies[k];
    }
    // The first three characters are looked up, so "USDX" finds the US dollar. Letter case counts,
    // and a code that isn't found is shown as it was given, the empty one included.
    const struct {
        const char* Code;
        const char* Shown;
    } cases[] = {
        {"EUR", "EUR - Euro"},
        {"GBP", "GBP - UK Pound Sterling"},
        {"JPY", "JPY - Japanese Yen"},
        {"USD", "USD - US Dollar"},
        {"CLF", "CLF - Unidades de formento"},
        {"XAU", "XAU - Gold"},
        {"XTS", "XTS - Code reserved"},
        {"XXX", "XXX - No currency"},
        {"USDX", "USD - US Dollar"},
        {"usd", "usd"},
        {"QQQ", "QQQ"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CurrencyDisplayName(c.Code), c.Shown);
    }
}

} // namespace vorda
