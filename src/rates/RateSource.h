#pragma once

// Where the rates come from: the central bank's daily reference-rate file.

#include "net/HttpRequest.h"

#include <string>
#include <string_view>

inline constexpr std::string_view kRatesPath = "/stats/eurofxref/eurofxref-daily.xml";

// The address fetched for a publisher host setting ("host[:port]", or with an
// "http://" or "https://" scheme, any letter case): https unless the setting
// says http.
std::string RatesAddress(std::string_view host);
// The address for Endpoints::RatesHost().
std::string RatesAddress();

// The request as the store sends it: "GET" of the daily file with an empty
// body, in both forms (the address is the absolute target).
HttpRequestDef RatesFetchRequest(std::string_view address);
