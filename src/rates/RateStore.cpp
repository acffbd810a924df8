#include "rates/RateStore.h"

#include "model/Prefs.h"
#include "net/Exceptions.h"
#include "platform/ClientSocket.h"
#include "rates/RateSource.h"
#include "settings/SettingsFile.h"

#include <cmath>
#include <limits>

namespace vorda {

RateStore::RateStore(int64_t& lastFetch, QObject* parent)
    : QObject(parent)
    , Rates(lastFetch) {
    connect(&Exchange, &HttpExchange::finished, this, &RateStore::OnFinished);
    // A failed connection, write or read shows nowhere: the next attempt comes a minute after this one.
}

RateStore::~RateStore() {
    Exchange.Abort();
}

void RateStore::CheckRates() {
    if (ThePrefs().DisableInternet)
        return;
    if (!Rates.StartFetch(ThePrefs().Now(), IsFetching())) {
        return;
    }
    try {
        Exchange.Start(RatesFetchRequest(), ThePrefs().Connection);
    } catch (const SocketError&) {
        // No host to connect to, or the open was refused: tried again a minute later.
    }
}

void RateStore::OnFinished() {
    Rates.ReadReply(Exchange.Received(), ThePrefs().Now());
    emit ReplyRead();
}

void RateStore::ConnectSettings() {
    SettingsHooks& peers = SettingsPeers();
    peers.AddRate = [this](const RateLine& line) {
        // A rate beyond what a 32-bit float holds cannot be a rate; the line is dropped.
        if (!std::isfinite(line.Rate) || std::fabs(line.Rate) > std::numeric_limits<float>::max())
            return;
        Rates.StoreRate(line.Base, line.Quote, static_cast<float>(line.Rate), line.Date);
    };
    peers.Rates = [this] {
        std::vector<RateLine> lines;
        for (const RateDef& record : Rates.Records())
            lines.push_back({record.Base, record.Currency, record.Rate, record.Date});
        return lines;
    };
    for (const RateLine& line : ThePrefs().Rates)
        peers.AddRate(line);
    ThePrefs().Rates.clear();
}

} // namespace vorda
