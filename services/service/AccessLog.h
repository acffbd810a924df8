#pragma once

#include "service/BufferedServer.h"

#include <ctime>
#include <string>

namespace vorda {

// The access log: one line per answered request, on stdout (the journal under
// systemd): time (UTC), client address, method and path, status, bytes sent,
// milliseconds, e.g. "2027-01-02T20:45:43Z 192.0.2.7 POST / 200 57 3ms". The
// query is never written (the update check's holds the service ID), nor any
// body; bytes a line could be mistaken by are shown as '?'.
std::string AccessLogLine(std::time_t when, const BufferedServer::Exchange& exchange);

// Writes one line whole and at once, from any thread.
void WriteAccessLogLine(const std::string& line);

} // namespace vorda
