/*
 * Joins the publisher's host and the fixed path into one request.
 */
#include "rates/RateSource.h"

#include "net/Endpoints.h"

namespace vorda {

HttpRequestDef RatesFetchRequest() {
    return RatesRequest(Endpoints::RatesHost(), "GET", kRatesPath, "");
}

} // namespace vorda
