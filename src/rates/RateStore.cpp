#include "rates/RateStore.h"

#include "model/Prefs.h"
#include "net/Exceptions.h"
#include "platform/ClientSocket.h"
#include "rates/RateSource.h"

#include <cmath>
#include <limits>

namespace vorda {

RateStore::RateStore(Prefs& settings, QObject* parent)
    : QObject(parent)
    , Settings(settings)
    , Rates(settings.LastFXFetch) {
    connect(&Exchange, &HttpExchange::Finished, this, &RateStore::OnFinished);
    // A failed connection, write or read shows nowhere: the next attempt comes a minute after this one.
}

RateStore::~RateStore() {
    Exchange.Abort();
}

void RateStore::CheckRates() {
    if (Settings.DisableInternet)
        return;
    if (!Rates.StartFetch(Settings.Now(), IsFetching())) {
        return;
    }
    try {
        Exchange.Start(RatesFetchRequest(), Settings.Connection);
    } catch (const SocketError&) {
        // No host to connect to, or the open was refused: tried again a minute later.
    }
}

void RateStore::OnFinished() {
    Rates.ReadReply(Exchange.Received(), Settings.Now());
}

void RateStore::KeepRate(const RateLine& line) {
    if (!std::isfinite(line.Rate) || std::fabs(line.Rate) > std::numeric_limits<float>::max())
        return;
    Rates.StoreRate(line.Base, line.Quote, static_cast<float>(line.Rate), line.Date);
}

std::vector<RateLine> RateStore::Lines() const {
    std::vector<RateLine> lines;
    for (const RateDef& record : Rates.Records())
        lines.push_back({record.Base, record.Currency, record.Rate, record.Date});
    return lines;
}

void RateStore::TakeRates(std::vector<RateLine>& kept) {
    for (const RateLine& line : kept)
        KeepRate(line);
    kept.clear();
}

} // namespace vorda
