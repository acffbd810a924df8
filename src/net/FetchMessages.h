#pragma once

// What the program and its fetch helper ("vorda-fetch") say to each other. The program
// writes one order to the helper's standard input: the request and the connection
// settings (the proxy password travels here, never on the command line or in the
// environment). The helper runs the exchange and writes events to its standard output:
// connected, then finished with the whole reply, failed, or refused (Start threw).
//
// Each message is a series of fields, each "<decimal length>:<bytes>\n".

#include "net/HttpRequest.h"
#include "net/Proxy.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorda {

struct FetchOrder {
    HttpRequestDef Request;
    ConnectionSettings Connection;
};

std::string EncodeFetchOrder(const FetchOrder& order);
// Nullopt when the text is not one whole order of this version, or its address is unusable.
std::optional<FetchOrder> DecodeFetchOrder(std::string_view text);

struct FetchEvent {
    enum class Kind { Connected, Finished, Failed, Refused };
    Kind What = Kind::Connected;
    int Stage = 0;    // Failed: the exchange's stage
    int Code = 0;     // Failed: the exchange's code
    std::string Text; // Finished: the reply; Failed, Refused: the status text
};

std::string EncodeFetchEvent(const FetchEvent& event);

enum class FetchRead { Incomplete, Event, Broken };
// Takes the first event off the front of buffer into event. Incomplete leaves the buffer as
// it is; Broken means the helper wrote something that is no event (or a field larger than
// maxField), and nothing more from it can be trusted.
FetchRead TakeFetchEvent(std::string& buffer, FetchEvent& event, size_t maxField);

} // namespace vorda
