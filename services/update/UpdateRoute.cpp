/*
 * Registers the update check, which reads the release folder anew on each request, so replaced
 * files are offered without a restart; the folder name is copied into the handler and may go away.
 */
#include "update/UpdateRoute.h"

#include "service/ServiceServer.h"
#include "update/ReleaseFolder.h"

void AddUpdateRoute(ServiceServer& server, const std::string& releaseFolder) {
    server.Http().Get("/version/", [releaseFolder](const httplib::Request& request, httplib::Response& response) {
        const ReleaseOffer offer = releaseFolder.empty() ? ReleaseOffer{} : ReadReleaseFolder(releaseFolder);
        const std::string version = request.get_param_value("ver");
        const std::string cities = request.get_param_value("dat");
        response.status = 200;
        response.set_content(UpdateVerdict(offer, version, cities), "application/octet-stream");
    });
}
