#pragma once

// The one store of exchange rates that every rate tile and the pair chooser
// read. It is created at start-up, never shown, fetches the publisher's daily
// file through the program's shared client connection at most every 12 hours
// (a failed attempt is repeated a minute later), and keeps its rates and the
// fetch time in the settings file.

#include "model/RateLines.h"
#include "net/HttpExchange.h"
#include "rates/RateList.h"

#include <QObject>

#include <cstdint>
#include <vector>

namespace vorda {

class Prefs;

class RateStore final : public QObject, public RateLines {
    Q_OBJECT
public:
    // settings: the switch of Internet access, the connection settings, the clock, and
    // where the last successful fetch is kept (LastFXFetch).
    explicit RateStore(Prefs& settings, QObject* parent = nullptr);
    ~RateStore() override;

    // Starts a fetch when the rates are old and none runs, unless the settings
    // switch Internet access off; every rate tile calls it each tick. Open
    // failures are ignored: the next attempt follows.
    void CheckRates();
    // From the start of a fetch until its reply has been read or it failed.
    bool IsFetching() const { return Exchange.Busy(); }

    RateList& List() { return Rates; }
    const RateList& List() const { return Rates; }

    // The settings' "FXCCY" lines: kept here, and made from the list. A rate
    // beyond what a 32-bit float holds cannot be a rate; its line is dropped.
    void KeepRate(const RateLine& line) override;
    std::vector<RateLine> Lines() const override;
    // Lines kept before the store existed move into it.
    void TakeRates(std::vector<RateLine>& kept);

private:
    void OnFinished();

    Prefs& Settings;
    RateList Rates;
    HttpExchange Exchange;
};

} // namespace vorda
