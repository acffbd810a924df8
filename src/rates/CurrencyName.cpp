/*
 * Scans the table front to back, comparing three characters, so "USDX" also gets the name listed
 * for "USD".
 */
#include "rates/CurrencyTable.h"

namespace vorda {

std::string CurrencyDisplayName(std::string_view code) {
    const std::string_view key = code.substr(0, 3);
    for (const char* entry : kCurrencies) {
        if (std::string_view(entry).substr(0, 3) == key) {
            return entry;
        }
    }
    return std::string(code);
}

} // namespace vorda
