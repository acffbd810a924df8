/*
 * Turns the publisher's reply into records of a RateList, from either of two XML formats.
 * ReadRateReply parses the body, picks a reader by the envelope it finds and passes on that
 * reader's answer. Both readers take numbers and dates through ReadRateNumber and ReadRateDate and
 * store records as they go, so a bad field ends the reading with false but leaves the earlier
 * records in the list. The number parser also serves the strike price in the pair dialog: changing
 * what it accepts changes both.
 */
#include "rates/RateReader.h"

#include "net/Exceptions.h"
#include "net/HttpReply.h"
#include "net/MemStream.h"
#include "net/Xml.h"
#include "rates/RateList.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace vorda {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[k]) != lower(b[k])) {
            return false;
        }
    }
    return true;
}

// The text below a node, or "" (also for a missing node).
std::string_view TextOf(XML::Node* node) {
    const char* text = XML::FirstText(node);
    return text ? std::string_view(text) : std::string_view();
}

// The central bank's daily file: day cubes inside the outer cube, each with
// its rate entries.
bool ReadCentralBank(XML::Node* envelope, RateList& rates) {
    XML::Node* outer = XML::Find(envelope, "Cube");
    if (!outer) {
        return false;
    }
    for (XML::Node* day = outer->FirstChild; day; day = day->Next) {
        if (std::strcmp(day->Name(), "Cube") != 0) {
            continue;
        }
        const char* time = XML::Attr(day, "time");
        const std::optional<DateTime> date = time ? ReadRateDate(time) : std::nullopt;
        if (!date) {
            return false;
        }
        // The base gets a record against itself, since RateTextsFor looks up both currencies of a
        // pair and would otherwise show "N/A" for any pair with EUR.
        rates.StoreRate("EUR", "EUR", 1.0f, *date);
        for (XML::Node* entry = day->FirstChild; entry; entry = entry->Next) {
            const char* rateText = XML::Attr(entry, "rate");
            const std::optional<float> rate = rateText ? ReadRateNumber(rateText) : std::nullopt;
            if (!rate) {
                // One entry without a readable rate ends the whole reading, so the fetch is not
                // stamped and falls due again.
                return false;
            }
            const char* currency = XML::Attr(entry, "currency");
            rates.StoreRate("EUR", currency ? currency : "", *rate, *date);
        }
    }
    return true;
}

// The noon-rate data set, delivered as escaped text inside a SOAP envelope.
bool ReadSoap(XML::Node* envelope, RateList& rates) {
    XML::Node* body = XML::Find(envelope, "soapenv:Body");
    if (!body || !XML::Find(body, "ns1:getAllLatestNoonRatesResponse")) {
        return false;
    }
    const char* inner = XML::FirstText(XML::Find(body, "ns1:getAllLatestNoonRatesReturn"));
    if (!inner) {
        return false;
    }
    XML document;
    // The stream reads the text held by the outer document, which lives in the caller until this
    // function returns. A parser exception from here is caught there too.
    MemStream stream(inner, static_cast<int32_t>(std::strlen(inner)));
    document.Parse(stream);
    XML::Node* dataSet = document.Find("frbny:DataSet");
    if (!dataSet) {
        return false;
    }
    // Declared outside the loop on purpose: a series without a time period takes the date of the
    // one before, and the closing USD record takes the last date read.
    DateTime date;
    for (XML::Node* series = dataSet->FirstChild; series; series = series->Next) {
        if (std::strcmp(series->Name(), "frbny:Series") != 0) {
            continue;
        }
        const char* unit = XML::Attr(series, "UNIT");
        if (!unit) {
            return false;
        }
        const std::string code(TextOf(XML::Find(XML::Find(series, "frbny:Key"), "frbny:CURR")));
        XML::Node* observation = XML::Find(series, "frbny:Obs");
        float value = 0;
        if (const char* valueText = XML::FirstText(XML::Find(observation, "frbny:OBS_VALUE"))) {
            const std::optional<float> read = ReadRateNumber(valueText);
            if (!read) {
                return false;
            }
            value = *read;
        }
        if (const char* period = XML::FirstText(XML::Find(observation, "frbny:TIME_PERIOD"))) {
            const std::optional<DateTime> read = ReadRateDate(period);
            if (!read) {
                return false;
            }
            date = *read;
        }
        if (EqualsNoCase(unit, "USD")) {
            // A value in USD per unit of the other currency is turned round to fit the record's
            // meaning, units of Currency per unit of Base: 1.25 USD per EUR is stored as 0.8 EUR
            // per USD.
            const float inverse = 1.0f / value;
            if (!std::isfinite(inverse)) {
                return false; // a zero rate has no inverse
            }
            rates.StoreRate("USD", code, inverse, date);
        } else {
            // Here the value already has the right direction: unit "JPY", key currency "USD" and
            // 110 become 110 JPY per USD.
            rates.StoreRate(code, unit, value, date);
        }
    }
    rates.StoreRate("USD", "USD", 1.0f, date);
    return true;
}

} // namespace

bool ReadRateReply(std::string_view reply, RateList& rates) {
    const std::string_view body = RatesReplyBody(reply);
    XML document;
    try {
        MemStream stream(body.data(), static_cast<int32_t>(body.size()));
        // In both formats parsing is finished before the first record is stored, so a document
        // that breaks the parser leaves the rates as they were.
        document.Parse(stream);
        if (XML::Node* soap = document.Find("soapenv:Envelope")) {
            return ReadSoap(soap, rates);
        }
        if (XML::Node* bank = document.Find("gesmes:Envelope")) {
            return ReadCentralBank(bank, rates);
        }
    } catch (const StreamException& e) {
        rates.AddLog(std::string("Disconnect Error: ") + e.Message);
    }
    return false;
}

std::optional<float> ReadRateNumber(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') {
        // from_chars takes a leading "-" but no "+", so the plus sign is removed by hand.
        text.remove_prefix(1);
    }
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.' || text.front() == '-')) {
        return std::nullopt; // no "inf" or "nan"
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1e3" gives 1000, while "12x" stops at the "x" and is
    // refused. "-inf" passes the first-character test above and is caught by isfinite. "1e39" fits
    // a double but no float; it has to be refused before the cast, which is undefined for values
    // out of range.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// "2024-03-05" is read as 2024, 3 and 5. Text after the third number is not looked at, so a time
// of day may follow the date.
std::optional<DateTime> ReadRateDate(std::string_view text) {
    // Three whole numbers joined by "-", with blanks allowed before each.
    int parts[3] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int k = 0; k < 3; ++k) {
        while (at < end && IsBlank(*at)) {
            ++at;
        }
        if (at < end && *at == '+') {
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, parts[k]);
        if (error != std::errc()) {
            return std::nullopt;
        }
        at = next;
        if (k < 2) {
            if (at == end || *at != '-') {
                return std::nullopt;
            }
            // Stepping over the "-" keeps it from being read as the sign of the next number.
            ++at;
        }
    }
    // The parts have not been range-checked so far; a day such as 30 February comes back as a
    // ConvertError and gives no date.
    try {
        return EncodeDate(parts[0], parts[1], parts[2]);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

} // namespace vorda
