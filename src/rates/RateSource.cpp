#include "rates/RateSource.h"

#include "net/Endpoints.h"

namespace {

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        const char c = text[k] >= 'A' && text[k] <= 'Z' ? static_cast<char>(text[k] - 'A' + 'a') : text[k];
        if (c != prefix[k]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string RatesAddress(std::string_view host) {
    while (!host.empty() && host.back() == '/') {
        host.remove_suffix(1);
    }
    if (StartsNoCase(host, "http://") || StartsNoCase(host, "https://")) {
        return std::string(host) + std::string(kRatesPath);
    }
    return "https://" + std::string(host) + std::string(kRatesPath);
}

std::string RatesAddress() {
    return RatesAddress(Endpoints::RatesHost());
}

HttpRequestDef RatesFetchRequest(std::string_view address) {
    HttpRequestDef request = RatesRequest(address, "GET", "", "");
    request.Address = ParseWebAddress(address, WebScheme::Https);
    return request;
}
