/*
 * Answers the settings dialog's POST by reading its form, asking the throttle whether the address
 * may be served, and running the check, put or get on the store under the hash of the service ID.
 * A malformed form or an oversized put is refused before the throttle is asked. An unknown ID
 * counts against the address, while a database failure gives 503 and does not.
 */
#include "settings/SettingsRoute.h"

#include "settings/ServiceIds.h"
#include "settings/SyncForm.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace vorda {

SettingsClocks SystemClocks() {
    // Wall time can be set back, so it only dates the copies; the throttle measures its waits on
    // the steady clock.
    return {[] { return static_cast<int64_t>(std::time(nullptr)); },
            [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }};
}

namespace {

void Handle(const ServiceServer& server, SettingsStore& store, UnknownIdThrottle& throttle,
            const SettingsClocks& clocks, const httplib::Request& request, httplib::Response& response) {
    const std::optional<SyncRequestDef> form =
        ReadSyncRequest(request.get_header_value(ServiceServer::FormTypeHeader), request.body);
    if (!form)
        return Answer(response, 400, SettingsTexts::BadRequest);
    if (form->Verb == SyncVerb::Put && form->File.size() > kMaxLayoutBytes)
        return Answer(response, 413, ServiceServer::TooLargeText);

    const std::string address = server.ClientAddress(request);
    if (!throttle.Allowed(address, clocks.SteadyNow()))
        return Answer(response, 429, SettingsTexts::TooManyUnknown);
    const std::string id = NormalServiceId(form->ServiceId);
    const std::string hash = id.empty() ? std::string() : ServiceIdHash(id);

    try {
        if (hash.empty()) {
            // not one of ours: answered as an unknown ID below
        } else if (form->Verb == SyncVerb::Put) {
            if (const std::optional<int64_t> changed = store.Put(hash, form->InstallationId, form->File, clocks.Now()))
                return Answer(response, 200, SyncReplyText(*changed));
        } else {
            // A check runs the same lookup as a get but leaves the file unread and sends an empty
            // one.
            const bool get = form->Verb == SyncVerb::Get;
            if (const std::optional<SettingsStore::Copy> copy = store.Latest(hash, get))
                return Answer(response, 200, SyncReplyText(copy->Changed, get ? copy->File : std::string()));
        }
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "vorda-service: database: %s\n", e.what());
        return Answer(response, 503, SettingsTexts::ServiceError);
    }
    // Reached both for an ID that normalises to nothing and for one the store does not know, so
    // the two get the same answer.
    throttle.Failed(address, clocks.SteadyNow());
    Answer(response, 404, SettingsTexts::UnknownId);
}

} // namespace

void AddSettingsRoute(ServiceServer& server, SettingsStore& store, UnknownIdThrottle& throttle, SettingsClocks clocks) {
    // The server, store and throttle are captured by reference and must outlive the handler; the
    // clocks are copied.
    server.Http().Post(
        "/", [&server, &store, &throttle, clocks](const httplib::Request& request, httplib::Response& response) {
            Handle(server, store, throttle, clocks, request, response);
        });
}

} // namespace vorda
