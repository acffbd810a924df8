#pragma once

// Where the rates come from: the central bank's daily reference-rate file.

#include "net/HttpRequest.h"

#include <string_view>

namespace vorda {

inline constexpr std::string_view kRatesPath = "/stats/eurofxref/eurofxref-daily.xml";

// The request the store sends: "GET" of the daily file from the rate
// publisher (Endpoints::RatesHost) with an empty body.
HttpRequestDef RatesFetchRequest();

} // namespace vorda
