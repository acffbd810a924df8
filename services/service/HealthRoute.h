#pragma once

#include "service/Database.h"
#include "service/ServiceServer.h"

namespace vorda {

// GET "/healthz": 200 "OK" when the database answers, else 503, for a load
// balancer or a monitor.
void AddHealthRoute(ServiceServer& server, Database& database);

} // namespace vorda
