/*
 * Builds the request that RateStore::CheckRates passes to its exchange.
 */
#include "rates/RateSource.h"

#include "net/Endpoints.h"

HttpRequestDef RatesFetchRequest() {
    return RatesRequest(Endpoints::RatesHost(), "GET", kRatesPath, "");
}
